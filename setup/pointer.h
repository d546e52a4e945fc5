// The arrow pointer drawn over the text screen: its position, the four glyphs
// it is made of, and the rule that turns a click into keys.  Pure: the glyph
// composition reads the character generator through a plane reader, so the host
// tests run it on a fake plane.
#pragma once
#include "dos/types.h"

// The pointer block's characters, top-left, top-right, bottom-left, bottom-right.
constexpr u8 PTR_TL = 0xDB, PTR_TR = 0xDC, PTR_BL = 0xDD, PTR_BR = 0xDE;
constexpr bool is_ptr_char(u8 c) { return c >= PTR_TL && c <= PTR_BR; }

constexpr s16 MAX_MX = 631, MAX_MY = 383;  // keeps the 2x2 block on the screen

extern s16 M_X, M_Y;             // pixels, 1-631 and 1-383
extern s16 mouse_x, mouse_y;     // the block's top-left cell (0-based)
extern u8 mousetext[8];          // the pointer characters with (unused) attributes
extern u8 covertext[8];          // the four cells under the block
// The pointer's four glyphs in the order of its characters, 16 rows each, as
// the character generator keeps a glyph (so a glyph moves as one block).
constexpr u8 GLYPH_ROWS = 16;
extern u8 MBitMap[4][GLYPH_ROWS];
extern u16 buttom;               // buttons last read
extern u16 mouse_rekey;          // 1 from a press until all buttons are up

// The pointer masks, bit 15 the leftmost pixel: an arrow 14 rows high with its
// tip at the top-left pixel; the rows below let the shape move down by up to
// 15 rows into the bottom glyphs.
inline constexpr u16 AND_MASK[32] = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F, 0x00FF, 0x01FF, 0x01FF,
    0x20FF, 0xF0FF, 0xF1FF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
    0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
};
inline constexpr u16 XOR_MASK[32] = {
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00, 0x7C00, 0x6C00, 0x4C00,
    0x0600, 0x0600,
};
constexpr u8 ARROW_ROWS = 14;  // the rows either mask changes
// Those rows of both masks, the only ones the program keeps.
struct ArrowRows {
    u16 and_mask[ARROW_ROWS];
    u16 xor_mask[ARROW_ROWS];
};
extern const ArrowRows ARROW;

// Adds the driver's motion and keeps the position in range.
void mouse_move(s16 dx, s16 dy);

// MBitMap for the current position and covered characters; rd(rows, c)
// copies the glyph of character c (plane 2 at c * 32) into rows.  A template,
// so the interrupt-time caller gets its copy inlined.
template <class GlyphRead> void SetMBitMap(GlyphRead rd) {
    // The covered glyphs first, then the arrow over the rows it reaches: from
    // mask row 14 on both masks leave a glyph as it is.
    for (u8 g = 0; g < 4; ++g) rd(MBitMap[g], covertext[g * 2]);
    u8 rx = u8(M_X & 7), ry = u8(M_Y & 15);
    for (u8 m = 0; m < ARROW_ROWS; ++m) {
        u16 a = u16(~(u16(~ARROW.and_mask[m]) >> rx));  // shifted in from the left as 1s
        u16 x = u16(ARROW.xor_mask[m] >> rx);
        u8 y = u8(ry + m);
        u8* left = MBitMap[y / GLYPH_ROWS * 2];  // the top or the bottom pair
        u8* right = MBitMap[y / GLYPH_ROWS * 2 + 1];
        u8 r = y % GLYPH_ROWS;
        left[r] = u8((left[r] & (a >> 8)) ^ (x >> 8));
        right[r] = u8((right[r] & a) ^ x);
    }
}

// The codes a click at (col, row) queues, written into q and ended by 0; bar_row
// is the 0-based row of the selection bar, confirm whether the exit confirmation
// is open.  Returns how many codes.
u8 click_keys(s16 col, s16 row, s16 bar_row, bool confirm, volatile u8* q, u8 q_size);
