// Writes the stand-in companion files of the distribution disk under their
// source names: the resident tool and its variant (the stand-in program with
// room for its path fields), the viewer overlay, the program information files
// in the PIF layout, an icon, a group file, the first KRX.BAT and the data files.
//   mkcompanion OUTDIR STANDIN.EXE
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "product/krxbat.h"
#include "product/krxres.h"

using Bytes = std::vector<unsigned char>;

static std::string dir;

static void put(const char* name, const Bytes& b) {
    std::string p = dir + "/" + name;
    FILE* f = fopen(p.c_str(), "wb");
    if (!f || fwrite(b.data(), 1, b.size(), f) != b.size() || fclose(f)) {
        perror(p.c_str());
        exit(1);
    }
}

// A file of n bytes: a text saying what it stands in for, then a pattern that
// differs from file to file, so that a mixed-up copy shows.
static Bytes filler(const char* what, size_t n) {
    Bytes b(n);
    unsigned seed = 0;
    for (const char* s = what; *s; ++s) seed = seed * 31 + unsigned(char(*s));
    for (size_t i = 0; i < n; ++i) b[i] = (unsigned char)((seed >> 3) + i * 7 + (i >> 8));
    std::string head = std::string("Korvex stand-in: ") + what + "\r\n\x1a";
    memcpy(b.data(), head.data(), std::min(head.size(), n));
    return b;
}

static void clear(Bytes& b, const krxres::Field* f, int n) {
    for (int k = 0; k < n; ++k) memset(&b[f[k].pos], 0, f[k].room);
}

static void put_str(Bytes& b, size_t at, const char* s) { memcpy(&b[at], s, strlen(s)); }
static void put16(Bytes& b, size_t at, unsigned v) { b[at] = v & 0xFF, b[at + 1] = v >> 8; }
static void put32(Bytes& b, size_t at, unsigned v) { put16(b, at, v & 0xFFFF), put16(b, at + 2, v >> 16); }

// Program information file: the basic section (369 bytes), then the chain of
// extension sections, each a 16-byte name, the next header's offset (FFFFh at
// the end), its data's offset and size.
static Bytes pif(bool win95) {
    Bytes b(win95 ? 0x3C7 : 0x221, 0);
    put_str(b, 0x02, "Korvex                        ");  // title, 30 bytes
    put16(b, 0x20, 640);                                  // most memory, KB
    put16(b, 0x22, 128);                                  // least memory, KB
    put_str(b, krxres::PIF_PROGRAM.pos, "KRX95.COM");     // program file name, 63 bytes
    b[0x63] = 0x10;                                       // close window on exit
    put_str(b, 0xA5, "");                                 // parameters, 64 bytes
    b[0xE6] = 1;                                          // screen pages
    b[0xE7] = 0, b[0xE8] = 0xFF;                          // interrupt vectors touched
    b[0xE9] = 25, b[0xEA] = 80;                           // rows, columns
    unsigned sum = 0;
    for (int i = 0x02; i < 0x171; ++i) sum += b[i];
    b[0x01] = sum & 0xFF;
    auto section = [&](size_t at, const char* name, unsigned next, unsigned data, unsigned size) {
        put_str(b, at, name);
        put16(b, at + 16, next), put16(b, at + 18, data), put16(b, at + 20, size);
    };
    section(0x171, "MICROSOFT PIFEX", 0x187, 0x000, 0x171);
    section(0x187, "WINDOWS 386 3.0", 0x205, 0x19D, 0x068);
    put16(b, 0x19D, 640), put16(b, 0x19F, 128);  // 386 memory limits
    if (!win95) {
        section(0x205, "WINDOWS 286 3.0", 0xFFFF, 0x21B, 0x006);
        put16(b, 0x21B, 0), put16(b, 0x21D, 0);  // XMS limits
    } else {
        section(0x205, "WINDOWS VMM 4.0", 0xFFFF, 0x21B, 0x1AC);
        put_str(b, krxres::PIF_ICON.pos, "KRX.ICO");  // icon file name, 80 bytes
    }
    return b;
}

// A 32 by 32, 16-colour icon: a white K on blue.
static Bytes icon() {
    const unsigned img = 40 + 64 + 512 + 128;
    Bytes b(22 + img, 0);
    put16(b, 2, 1), put16(b, 4, 1);                    // an icon file with one image
    b[6] = 32, b[7] = 32, b[8] = 16;                   // size, colours
    put16(b, 10, 1), put16(b, 12, 4), put32(b, 14, img), put32(b, 18, 22);
    size_t h = 22;
    put32(b, h, 40), put32(b, h + 4, 32), put32(b, h + 8, 64);  // height counts both masks
    put16(b, h + 12, 1), put16(b, h + 14, 4), put32(b, h + 20, 512 + 128);
    const unsigned char pal[16][3] = {{0, 0, 0}, {0, 0, 128}, {0, 128, 0}, {0, 128, 128}, {128, 0, 0},
                                      {128, 0, 128}, {128, 128, 0}, {192, 192, 192}, {128, 128, 128},
                                      {0, 0, 255}, {0, 255, 0}, {0, 255, 255}, {255, 0, 0},
                                      {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    for (int i = 0; i < 16; ++i) b[h + 40 + i * 4] = pal[i][2], b[h + 41 + i * 4] = pal[i][1], b[h + 42 + i * 4] = pal[i][0];
    size_t px = h + 40 + 64;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            int row = 31 - y;  // bottom-up
            int d = row - 16 < 0 ? 16 - row : row - 16;
            bool k = (x >= 8 && x < 12) || (x >= 12 + d - 2 && x < 12 + d + 2 && x < 28);
            unsigned c = k ? 15 : 1;
            unsigned char& cell = b[px + y * 16 + x / 2];
            cell |= x % 2 ? c : c << 4;
        }
    return b;  // the AND mask stays 0: every pixel shows
}

// A Program Manager group file holding only its name and no items.
static Bytes group() {
    Bytes b(0x30, 0);
    put_str(b, 0, "PMCC");
    put16(b, 6, 0x30);   // group size
    put16(b, 8, 1);      // show normal
    put16(b, 26, 0x20);  // name offset
    put16(b, 28, 96), put16(b, 30, 96);
    put_str(b, 0x20, "Korvex");
    put16(b, 0x1E, 0);   // items
    unsigned sum = 0;
    for (size_t i = 0; i < b.size(); i += 2) sum += b[i] | b[i + 1] << 8;
    put16(b, 4, (0x10000 - sum) & 0xFFFF);
    return b;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: mkcompanion OUTDIR STANDIN.EXE\n");
        return 2;
    }
    dir = argv[1];
    FILE* f = fopen(argv[2], "rb");
    if (!f) return perror(argv[2]), 1;
    Bytes prog;
    for (int c; (c = fgetc(f)) != EOF;) prog.push_back((unsigned char)c);
    fclose(f);
    if (prog.size() > krxres::KRX4G_FIELDS[0].pos) {
        fprintf(stderr, "mkcompanion: the stand-in program (%zu bytes) reaches into its path fields\n", prog.size());
        return 1;
    }
    auto program = [&](const char* what, size_t n, const krxres::Field* fl, int nf) {
        Bytes b = filler(what, n);
        memcpy(b.data(), prog.data(), prog.size());  // DOS loads only the image the header gives
        clear(b, fl, nf);
        return b;
    };
    put("KRX4G.DAT", program("resident tool", 12288, krxres::KRX4G_FIELDS, 7));
    put("KRX95.DAT", program("resident tool for Windows", 14336, krxres::KRX95_FIELDS, 2));
    put("TLQ.EXE", program("companion program", prog.size() + 1000, nullptr, 0));
    Bytes glance = filler("Chinese viewer overlay", 8192);
    clear(glance, krxres::GLANCE_FIELDS, 6);
    put("GLANCE.DAT", glance);
    put("GLANCE.SCR", filler("viewer screen file", 4000));
    put("KRXZ.DAT", filler("data file", 20000));
    put("KRXDEV.DAT", filler("device driver", 1500));
    put("Q6.DAT", filler("Q6 overlay", 6000));
    put("Q9.DAT", filler("Q9 overlay", 9000));
    put("QMB.DAT", filler("QMB overlay", 7000));
    put("ORBTUNE.DAT", filler("tune overlay", 3000));
    put("DRAWER.DAT", filler("drawer overlay", 5000));
    put("KRX31.PIF", pif(false));
    put("KRX95.PIF", pif(true));
    put("KRX.ICO", icon());
    put("KRX.GRP", group());
    // The start batch file of the default settings, as the setup program writes it.
    std::string bat = std::string(product::BAT_HEAD) + "LH krx4g A M4 C G X16 H37 L4A W4E #C:\\KRX @PIC# %1 %2 %3 %4\r\n";
    put("KRX.DAT", Bytes(bat.begin(), bat.end()));
    return 0;
}
