// Pointer position, glyph composition and the click rule.
#include "setup/pointer.h"
#include "setup/keys.h"

s16 M_X = 1, M_Y = 1;
s16 mouse_x, mouse_y;
u8 mousetext[8] = {PTR_TL, 0, PTR_TR, 0, PTR_BL, 0, PTR_BR, 0};
u8 covertext[8];
u8 MBitMap[4][GLYPH_ROWS];
u16 buttom;
u16 mouse_rekey;

constexpr bool arrow_ends() {
    // An AND row of all ones with an XOR row of 0 leaves the glyph unchanged.
    for (u8 m = ARROW_ROWS; m < 32; ++m)
        if (AND_MASK[m] != 0xFFFF || XOR_MASK[m] != 0) return false;
    return true;
}
static_assert(arrow_ends(), "SetMBitMap masks only the first ARROW_ROWS rows");
constexpr ArrowRows arrow_rows() {
    ArrowRows r{};
    for (u8 m = 0; m < ARROW_ROWS; ++m) r.and_mask[m] = AND_MASK[m], r.xor_mask[m] = XOR_MASK[m];
    return r;
}
// The header's extern declaration gives this table external linkage, which constexpr alone would
// not.
constexpr ArrowRows ARROW = arrow_rows();

void mouse_move(s16 dx, s16 dy) {
    // Summed in 32 bits: 631 plus a motion of 32767 would wrap negative in an s16 and clamp to the
    // left edge.
    s32 x = s32(M_X) + dx, y = s32(M_Y) + dy;
    M_X = s16(x < 1 ? 1 : x > MAX_MX ? MAX_MX : x);
    M_Y = s16(y < 1 ? 1 : y > MAX_MY ? MAX_MY : y);
}

u8 click_keys(s16 col, s16 row, s16 bar_row, bool confirm, volatile u8* q, u8 q_size) {
    u8 code = 0;
    s16 n = 1;
    if (confirm) {
        if (row == 11 && col == 54) code = SC_Y;
        else if (row == 11 && col == 56) code = SC_N;
    } else if (col >= 7 && col <= 28 && row >= 5 && row <= 16) {
        // With bar_row 5, a click on row 8 gives n = -3, so three SC_DOWN; row 5 gives 0, raised
        // below to one SC_ENTER.
        n = s16(bar_row - row);  // the bar moves to the row, or Enter on it
        code = n > 0 ? SC_UP : n < 0 ? SC_DOWN : SC_ENTER;
        if (n < 0) n = s16(-n);
        if (n == 0) n = 1;
    } else if (row == 21 && col >= 6 && col <= 22) {
        code = SC_F3;
    } else if (row == 21 && col >= 26 && col <= 53) {
        code = SC_F4;  // "F4: Exit without save" acts as F4 (asks first)
    }
    // A click that hits nothing still runs the loop below, which zeroes the queue and drops codes
    // not yet taken.
    if (!code) n = 0;
    if (n > q_size - 1) n = s16(q_size - 1);  // the queue keeps its terminator
    for (u8 i = 0; i < q_size; ++i) q[i] = i < n ? code : 0;
    return u8(n);
}
