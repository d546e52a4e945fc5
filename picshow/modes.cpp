// The VESA window arithmetic, the EGA colour rule and the colours a fade steps.
#include "picshow/modes.h"
#include "picshow/picture.h"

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
