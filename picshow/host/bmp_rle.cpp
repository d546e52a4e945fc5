// The two run-length codings of BMP: a count and a colour (two alternating
// colours in the 4-bit form), or after a 0 an escape: 0 ends the row, 1 the
// picture, 2 jumps right and down, 3 or more starts that many pixels as they
// are (padded to a whole word).
#include "picshow/host/bmp_rle.h"
#include <cstdlib>
#include <cstring>

namespace {

using u64 = uint64_t;

u32 le16(const std::vector<u8>& d, size_t o) { return u32(d[o] | d[o + 1] << 8); }
u32 le32(const std::vector<u8>& d, size_t o) { return le16(d, o) | le16(d, o + 2) << 16; }

constexpr size_t INFO_HEADER = 14, MIN_INFO = 40;
constexpr const char* CUT = "BMP data ends early";

// Pixels land in rows counted from the bottom, as the file stores them
// (or from the top, where the height is negative); outside the picture they
// are dropped.
struct Canvas {
    u32 width, height;
    bool top_down;
    const u8* palette;  // 256 entries of red, green, blue
    Rgb& out;
    u64 x = 0, y = 0;  // wide enough for any count of runs and jumps
    void put(u8 index) {
        if (x < width && y < height) {
            u64 row = top_down ? y : height - 1 - y;
            std::memcpy(&out.px[(row * width + x) * 3], &palette[3 * index], 3);
        }
        ++x;
    }
};

// The 4-bit form's n-th pixel of a byte pair is its high nibble, then the low.
u8 pixel(u8 byte, u32 n, u32 bits) { return bits == 8 ? byte : (n % 2 ? byte & 15 : byte >> 4); }

const char* decode(const std::vector<u8>& d, size_t at, u32 bits, Canvas& c) {
    for (;;) {
        if (at + 2 > d.size()) return CUT;
        u8 count = d[at], value = d[at + 1];
        at += 2;
        if (count) {
            for (u32 n = 0; n < count; ++n) c.put(pixel(value, n, bits));
        } else if (value == 0) {
            c.x = 0, ++c.y;
        } else if (value == 1) {
            return nullptr;
        } else if (value == 2) {
            if (at + 2 > d.size()) return CUT;
            c.x += d[at], c.y += d[at + 1];
            at += 2;
        } else {
            size_t bytes = bits == 8 ? value : (value + 1u) / 2;
            if (at + bytes > d.size()) return CUT;
            for (u32 n = 0; n < value; ++n) c.put(pixel(d[at + (bits == 8 ? n : n / 2)], n, bits));
            at += (bytes + 1) & ~size_t(1);
        }
        // Past the last row nothing more can be drawn.
        if (c.y >= c.height) return nullptr;
    }
}

}  // namespace

bool rle_bmp(const std::vector<u8>& d) {
    if (d.size() < INFO_HEADER + 4 || le32(d, INFO_HEADER) < MIN_INFO || d.size() < 34) return false;
    u32 compression = le32(d, 30);
    return compression == 1 || compression == 2;
}

bool rle_bmp_size(const std::vector<u8>& d, u32& width, u32& height, std::string& err) {
    if (d.size() < INFO_HEADER + MIN_INFO) return err = CUT, false;
    s32 w = s32(le32(d, 18)), h = s32(le32(d, 22));
    if (w <= 0 || h == 0 || h == INT32_MIN) return err = "damaged BMP: no pixels", false;
    width = u32(w), height = u32(h < 0 ? -h : h);
    return true;
}

bool read_rle_bmp(const std::vector<u8>& d, Rgb& out, std::string& err) {
    u32 width, height;
    if (!rle_bmp_size(d, width, height, err)) return false;
    u32 bits = le16(d, 28), compression = le32(d, 30);
    if (bits != (compression == 1 ? 8u : 4u))
        return err = "damaged BMP: run-length coding of " + std::to_string(bits) + " bits a pixel", false;
    u32 offset = le32(d, 10), info = le32(d, INFO_HEADER), used = le32(d, 46);
    u32 colours = used == 0 || used > (1u << bits) ? 1u << bits : used;
    size_t table = INFO_HEADER + info;
    if (u64(table) + 4u * colours > d.size() || offset > d.size()) return err = CUT, false;
    u8 palette[768] = {};  // colours the table lacks are black
    for (u32 i = 0; i < colours; ++i)
        for (u32 c = 0; c < 3; ++c) palette[3 * i + c] = d[table + 4 * i + 2 - c];
    out.width = width, out.height = height;
    out.px.assign(size_t(width) * height * 3, 0);
    for (size_t i = 0; i < size_t(width) * height; ++i) std::memcpy(&out.px[3 * i], palette, 3);
    Canvas canvas{width, height, s32(le32(d, 22)) < 0, palette, out};
    if (const char* cut = decode(d, offset, bits, canvas)) return err = cut, false;
    return true;
}
