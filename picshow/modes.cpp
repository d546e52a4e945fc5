// Row tables, the VESA window arithmetic, the EGA colour rule and the fade steps.
#include "picshow/modes.h"
#include "picshow/picture.h"

void build_plain_rows(u16* t, u16 rows, u16 pitch, Rows kind) {
    for (u16 y = 0; y < rows; ++y) {
        switch (kind) {
        case Rows::Cga: t[y] = u16((y >> 1) * 80 + (y & 1) * 0x2000); break;
        case Rows::Herc: t[y] = u16((y >> 2) * 90 + (y & 3) * 0x2000); break;
        default: t[y] = u16(y * pitch); break;
        }
    }
}

void build_chipset_rows(u16* t) {
    for (u16 y = 0; y < MAX_ROWS; ++y) {
        u32 start = u32(y) * 640;
        u16 off = u16(start);
        t[2 * y] = off;
        t[2 * y + 1] = u16(u8(start >> 16) | (off >= 0xFD7E ? 0xFF00 : 0));
    }
}

u16 build_vesa_rows(u16* t, u16 pitch, u16 rows) {
    // Mode 101h is 640x480: more rows than the table holds, or none reported,
    // are taken as 480 so the table is never overrun nor left short.
    if (rows == 0 || rows > MAX_ROWS) rows = MAX_ROWS;
    for (u16 y = 0; y < rows; ++y) {
        u32 start = u32(y) * pitch;
        u16 off = u16(start);
        u16 hi = u16(start >> 16) & 0x7FFF;
        if (off >= u16(0xFFFE - pitch)) hi |= 0x1000;
        t[2 * y] = off;
        t[2 * y + 1] = hi;
    }
    return rows;
}

u16 vesa_pitch(u16 reported) { return reported < 640 || reported > 8192 ? 640 : reported; }

u16 vesa_shift(u16 size, u16 gran) {
    u16 q = gran ? u16(size / gran) : 0;
    for (u16 s = 1; s <= 6; ++s)
        if (q == (1u << s)) return s;
    return 0;
}

namespace {
// Each component's share of the six-bit value: bits for 1/3, 2/3 and full.
u8 part(u8 v, u8 hi, u8 lo) {
    if (v <= 0x33) return 0;
    if (v <= 0x77) return hi;
    if (v <= 0xBB) return lo;
    return u8(hi | lo);
}
}  // namespace

u8 ega_colour(u8 r, u8 g, u8 b) {
    return u8(part(r, 0x20, 0x04) | part(g, 0x10, 0x02) | part(b, 0x08, 0x01));
}

u16 fade_colours(u16 depth) { return depth >= 8 ? 256 : u16(1u << depth); }

void fade_palette(const u8* pic, u8* work, u16 n, u16 less) {
    for (u16 i = 0; i < 3 * n; ++i) work[i] = pic[i] > less ? u8(pic[i] - less) : 0;
}
