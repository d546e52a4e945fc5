// Screen geometry of each adapter code and the row tables the drawing uses.
#pragma once
#include "dos/types.h"
#include "picshow/picture.h"

namespace adapter_code {
constexpr s16 CGA = 1, EGA = 3, HERC = 7, VGA = 9;
constexpr s16 PAR = 0x5F, ATI = 0x62, TRI = 0x5D, TNG = 0x2E, OAK = 0x53, VESA = 0x101;
}  // namespace adapter_code

constexpr bool is_super_vga(s16 a) {
    using namespace adapter_code;
    return a == PAR || a == ATI || a == TRI || a == TNG || a == OAK || a == VESA;
}

// After the basic detection: whether the super-VGA probes run.  Only a VGA
// has them to answer; on an older card they would report a plain VGA and a
// mode it lacks would be set, so such a picture is refused there instead.
constexpr bool wants_super_vga(s16 found, const PicHeader& h) {
    return found == adapter_code::VGA && h.depth > 4 && (h.width > 320 || h.height > 200);
}

constexpr u16 MAX_ROWS = 480;  // the row table's room in banked entries

// How a row is found in video memory.
enum class Rows : u8 { Linear, Cga, Herc };

struct ModeInfo {
    u16 bios_mode;  // INT 10h AX, 0 for Hercules graphics
    u16 width, height, pitch, segment;
    Rows rows;
};

// The mode for an adapter and picture depth; false when the adapter cannot
// show a picture of that depth (the banked codes are handled by the caller).
bool plain_mode(s16 adapter, u16 depth, ModeInfo& m);

// Unbanked table: the offset of each row's first byte.
void build_plain_rows(u16* table, u16 rows, u16 pitch, Rows kind);

// Banked table: two words a row, the offset in the 64 KB window, then the bank
// in the low byte and a nonzero high byte when the row may cross the window.
void build_chipset_rows(u16* table);                      // 480 rows of 640
u16 build_vesa_rows(u16* table, u16 pitch, u16 rows);     // rows built

// The bytes a line that the VESA mode reports, as the row table may take it:
// fewer than a 640-pixel row needs would overlap rows, and more than any card
// lays out for one (8192) is a BIOS fault that would wrap the crossing mark's
// arithmetic; either is taken as 640.
u16 vesa_pitch(u16 reported);

// log2(window size / granularity) for the VESA window positions; 0 when odd.
u16 vesa_shift(u16 window_kb, u16 granularity_kb);

// The six-bit EGA palette value for an 8-bit red, green and blue.
u8 ega_colour(u8 r, u8 g, u8 b);

// The colour registers a fade steps through: 2 to the depth, at most the
// palette's 256 entries (a header with a larger depth must not run past it).
u16 fade_colours(u16 depth);
// One fade step: every component of the first n entries less `less`, or 0.
void fade_palette(const u8* pic, u8* work, u16 n, u16 less);
