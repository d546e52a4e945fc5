// picart: draws the product's pictures and the test pictures, as PCX files
// and as PIX files of the pixels the tests expect.
//   picart OUTDIR
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include "picshow/host/image.h"

namespace {

// 5x7 capitals and digits, one byte a row, bit 4 leftmost.
struct Glyph {
    char c;
    u8 rows[7];
};
constexpr Glyph kFont[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}}, {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}}, {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
};

const u8* glyph(char c) {
    for (const Glyph& g : kFont)
        if (g.c == c) return g.rows;
    return nullptr;
}

// Text at (x, y), each font dot a scale-by-scale block; colour(x, y) picks
// the colour of each pixel so letters can carry gradients.
template <class F> void text(Image& img, int x, int y, int scale, const char* s, F colour) {
    for (; *s; ++s, x += 6 * scale) {
        const u8* g = glyph(*s);
        if (!g) continue;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c)
                if (g[r] & (0x10 >> c))
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx) {
                            int px = x + c * scale + dx, py = y + r * scale + dy;
                            if (px >= 0 && py >= 0 && px < img.width && py < img.height)
                                img.at(u16(px), u16(py)) = colour(px, py);
                        }
    }
}

void set_rgb(Image& img, int i, int r, int g, int b) {
    img.palette[3 * i] = u8(r), img.palette[3 * i + 1] = u8(g), img.palette[3 * i + 2] = u8(b);
}

Image blank(u16 w, u16 h, u16 depth) {
    Image img;
    img.width = w, img.height = h, img.depth = depth;
    img.pixels.assign(size_t(w) * h, 0);
    return img;
}

// The title: a night-blue sky by rows, a sun of rings, the name in gold.
Image title() {
    Image img = blank(640, 480, 8);
    for (int i = 0; i < 128; ++i) set_rgb(img, 16 + i, i / 4, i / 3, 64 + i);        // sky
    for (int i = 0; i < 64; ++i) set_rgb(img, 144 + i, 255, 80 + i * 2, i);          // sun rings
    for (int i = 0; i < 48; ++i) set_rgb(img, 208 + i, 160 + i * 2, 120 + i * 2, 16 + i); // gold
    set_rgb(img, 1, 255, 255, 255);
    set_rgb(img, 2, 20, 40, 20);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            int c = 16 + y * 128 / 480;
            int dx = x - 470, dy = y - 150;
            int d = int(std::sqrt(double(dx * dx + dy * dy)));
            if (d < 110) c = 144 + (d / 2) % 64;
            if (y > 400 - (x % 97) / 4) c = 2;                                  // hills
            if ((x * 7 + y * 13) % 331 == 0 && y < 300 && d >= 110) c = 1;       // stars
            img.at(u16(x), u16(y)) = u8(c);
        }
    text(img, 50, 190, 16, "KORVEX", [](int x, int y) { return u8(208 + (x / 4 + y / 8) % 48); });
    text(img, 80, 330, 4, "DOS COMPANION SUITE", [](int, int y) { return u8(200 + (y % 8)); });
    return img;
}

// The second logo: a diamond lattice in greens with the short name.
Image logo() {
    Image img = blank(640, 480, 8);
    for (int i = 0; i < 256; ++i) set_rgb(img, i, i / 4, i, 255 - i);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            int d = std::abs((x % 80) - 40) + std::abs((y % 80) - 40);
            img.at(u16(x), u16(y)) = u8(d < 30 ? 40 + d * 4 : (y / 2) & 0x3F);
        }
    text(img, 140, 180, 20, "KRX", [](int x, int) { return u8(0xC0 + (x / 8) % 64); });
    return img;
}

// 256 colours: every colour number in a 16x16 grid of 20x12 blocks, a scale
// row of single pixels and a run of each kind at the right edge.
Image test8() {
    Image img = blank(320, 200, 8);
    for (int i = 0; i < 256; ++i) set_rgb(img, i, (i & 7) * 36, ((i >> 3) & 7) * 36, (i >> 6) * 85);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 320; ++x) img.at(u16(x), u16(y)) = u8((y / 12) * 16 + x / 20);
    for (int y = 192; y < 200; ++y)
        for (int x = 0; x < 320; ++x) img.at(u16(x), u16(y)) = u8(x * 3 + y);
    text(img, 4, 4, 2, "P8", [](int, int) { return u8(255); });
    return img;
}

// 16 colours: sixteen bars, the name across them, a bright frame.
Image test4() {
    Image img = blank(640, 350, 4);
    const u8 ega[16][3] = {{0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
                           {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
                           {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
                           {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};
    for (int i = 0; i < 16; ++i) set_rgb(img, i, ega[i][0], ega[i][1], ega[i][2]);
    // Colours off the EGA grid, to show the EGA rounding: 51, 52, 120, 188.
    set_rgb(img, 6, 52, 120, 188);
    set_rgb(img, 13, 188, 51, 120);
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) {
            u8 c = u8(x / 40);
            if (x < 3 || y < 3 || x > 636 || y > 346) c = 15;
            if (y > 300 && ((x ^ y) & 4)) c = u8((x + y) & 15);
            img.at(u16(x), u16(y)) = c;
        }
    text(img, 60, 120, 12, "KORVEX", [](int x, int) { return u8(15 - (x / 40)); });
    return img;
}

// Black and white: rows that differ from their neighbours, so any slip of the
// interleaved row order shows.
Image test1() {
    Image img = blank(640, 200, 1);
    set_rgb(img, 1, 255, 255, 255);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) {
            bool on = false;
            if (y % 4 == 0) on = x % 8 < 4;
            if (y % 4 == 1) on = (x / 3) % 2;
            if (x < 2 || x > 637 || y == 0 || y == 199) on = true;
            img.at(u16(x), u16(y)) = on;
        }
    for (int y = 40; y < 160; ++y)
        for (int x = 40; x < 600; ++x) img.at(u16(x), u16(y)) = 0;
    text(img, 60, 58, 12, "MONO 1", [](int, int) { return u8(1); });
    return img;
}

bool save(const std::string& dir, const char* name, const Image& img) {
    return write_file_atomic(dir + "/" + name + ".pcx", write_pcx(img)) &&
           write_file_atomic(dir + "/" + name + ".pix", write_pix(img));
}

}  // namespace

int picart(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picart OUTDIR\n");
        return 2;
    }
    std::string d = argv[1];
    bool ok = save(d, "title", title()) && save(d, "logo", logo()) && save(d, "test8", test8()) &&
              save(d, "test4", test4()) && save(d, "test1", test1());
    if (!ok) std::perror(argv[1]);
    return ok ? 0 : 1;
}
