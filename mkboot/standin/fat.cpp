// The FORMAT stand-in's command line and the sectors of a fresh FAT file system.
#include "mkboot/standin/fat.h"
#include "dos/str.h"

namespace fat {
namespace {

// Turns a FORMAT command line into a Request, checks a boot sector into a Layout, and fills in the
// first sectors of an emptied file system. It works on buffers only. layout must return true
// before the functions taking a Layout are used, since a false return leaves it partly filled.
u16 word(const u8* p) { return u16(p[0] | p[1] << 8); }
u32 dword(const u8* p) { return word(p) | u32(word(p + 2)) << 16; }
void put16(u8* p, u16 v) {
    p[0] = u8(v);
    p[1] = u8(v >> 8);
}

// The characters DOS refuses in a volume label.
bool label_char(char c) { return u8(c) >= ' ' && !strchr("*?/\\|.,;:+=<>[]\"", c); }

const char* take_label(const char*& s, char* label) {
    u8 n = 0;
    // Stops on the slash without consuming it, so parse sees the next switch, as in
    // "/v:krxboot/s".
    for (; *s && *s != '/'; ++s) {
        if (n == LABEL_LEN) return "Volume label too long (at most 11 characters)";
        if (!label_char(*s)) return "Invalid characters in volume label";
        label[n++] = to_upper(*s);
    }
    while (n && label[n - 1] == ' ') --n;  // the shell may leave blanks before the next switch
    label[n] = 0;
    return nullptr;
}

void blank_padded(u8* out, const char* s) {
    // At the NUL s stays put, so the rest becomes blanks; no terminator is written.
    for (u8 i = 0; i < LABEL_LEN; ++i) out[i] = *s ? u8(*s++) : ' ';
}

}  // namespace

const char* parse(const char* s, Request& r) {
    r = Request{};
    for (;;) {
        while (*s == ' ' || *s == '\t') ++s;
        if (!*s) break;
        if (*s == '/') {
            char sw = to_upper(s[1]);
            // For a lone "/" at the end this steps past the NUL, but sw is then 0 and the line is
            // refused before *s is read.
            s += 2;
            if (sw == 'Q') r.quick = true;
            else if (sw == 'S') r.system = true;
            else if (sw == 'V' && *s == ':') {
                ++s;
                if (const char* why = take_label(s, r.label)) return why;
            } else return "Invalid switch";
            continue;
        }
        char d = to_upper(s[0]);
        if (r.drive || d < 'A' || d > 'Z' || s[1] != ':') return "Invalid parameter";
        if (d > 'B') return "This stand-in formats floppy disks only (A: or B:)";
        r.drive = d;
        s += 2;
    }
    return r.drive ? nullptr : "Required parameter missing (the drive)";
}

bool layout(const u8* b, Layout& l) {
    u16 bytes = word(b + 0x0B), reserved = word(b + 0x0E), roots = word(b + 0x11);
    u8 per_cluster = b[0x0D], fats = b[0x10];
    l.media = b[0x15];
    l.fat_sectors = word(b + 0x16);
    l.sectors_per_track = word(b + 0x18);
    l.heads = word(b + 0x1A);
    // A 16-bit count of zero means the total is in the 32-bit field.
    l.total = word(b + 0x13) ? word(b + 0x13) : dword(b + 0x20);
    // per_cluster & (per_cluster - 1) is zero only for powers of two; roots must fill whole
    // sectors of 16 entries.
    if (bytes != SECTOR || !per_cluster || (per_cluster & (per_cluster - 1)) || !reserved || !fats || fats > 2 ||
        !roots || roots % 16 || l.media < 0xF0 || !l.fat_sectors || !l.sectors_per_track ||
        l.sectors_per_track > 63 || !l.heads || l.heads > 2)
        return false;
    l.fats = fats;
    l.fat_start = reserved;
    // With 1 reserved sector, two FATs of 9 and 224 root entries, the root starts at 19, takes 14
    // sectors, and data starts at 33.
    l.root_start = u16(reserved + fats * l.fat_sectors);
    l.root_sectors = u16(roots / 16);
    l.data_start = u16(l.root_start + l.root_sectors);
    // At most 1024 cylinders, which also keeps the track / heads of chs within range.
    if (l.total <= l.data_start || l.total > u32(l.sectors_per_track) * l.heads * 1024) return false;
    // Fewer than 4085 clusters makes it FAT12; the 2847 of a 2880-sector disk qualify.
    l.fat12 = (l.total - l.data_start) / per_cluster < 4085;
    l.extended = b[0x26] == 0x29;
    return true;
}

void fat_first(u8* sec, const Layout& l) {
    memset(sec, 0, SECTOR);
    sec[0] = l.media;
    sec[1] = sec[2] = 0xFF;
    // The two reserved entries take 3 bytes in FAT12 but 4 in FAT16.
    if (!l.fat12) sec[3] = 0xFF;
}

void root_first(u8* sec, const char* label, u16 time, u16 date) {
    memset(sec, 0, SECTOR);
    if (!*label) return;
    blank_padded(sec, label);
    sec[11] = 0x08;  // volume label
    put16(sec + 22, time);
    put16(sec + 24, date);
}

void renew_boot(u8* b, const Layout& l, const char* label, u32 serial) {
    // Without the 29h signature these offsets are not known to hold a serial number and label, so
    // they stay untouched.
    if (!l.extended) return;
    put16(b + 0x27, u16(serial));
    put16(b + 0x29, u16(serial >> 16));
    blank_padded(b + 0x2B, *label ? label : "NO NAME");
}

Chs chs(u32 lba, const Layout& l) {
    u32 track = lba / l.sectors_per_track;
    // Sectors count from 1: with 18 per track and 2 heads, lba 33 is cylinder 0, head 1, sector
    // 16.
    return {u16(track / l.heads), u8(track % l.heads), u8(lba % l.sectors_per_track + 1)};
}

}  // namespace fat
