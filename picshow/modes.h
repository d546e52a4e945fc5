// The adapters and their modes, one table that the switch scan, the mode
// setting, the drawing, the fade and the return to text mode read, and the
// row tables the drawing uses.
#pragma once
#include "dos/types.h"
#include "picshow/picture.h"

namespace adapter_code {
constexpr s16 CGA = 1, EGA = 3, HERC = 7, VGA = 9;
constexpr s16 PAR = 0x5F, ATI = 0x62, TRI = 0x5D, TNG = 0x2E, OAK = 0x53, VESA = 0x101;
}  // namespace adapter_code

// How a row is found in video memory: unbanked (linear, or interleaved as
// CGA and Hercules lay out their rows), or banked (the chipsets' 640-byte
// rows, or the rows the VESA mode reports).
enum class Rows : u8 { Linear, Cga, Herc, Chipset, Vesa };
// Which palette load the mode takes (a monochrome picture keeps the EGA and
// VGA modes' own colours, so its set bits show colour 15).
enum class Palette : u8 { None, Ega, Vga16, Vga256 };
// Whose registers move the 64 KB window; None: the mode is not banked.
enum class Bank : u8 { None, Paradise, Ati, Trident, Tseng, Oak, Vesa };

// An adapter in one of its modes.  A new adapter is a row here (with its
// switch, which the scan finds by itself), its code, a Bank value with its
// case in select_bank, a probe in detect_chipset if it can be found, and a
// line of the help text.
struct Adapter {
    s16 code;        // the value of `adapter`
    char name[4];    // the switch that chooses it
    u16 max_depth;   // the deepest picture this mode shows, from depth 1 on
    u16 bios_mode;   // INT 10h AX; from 100h on AX = 4F02h with BX = it (VESA);
                     // 0: no BIOS mode, the card is programmed by hand both ways
    u16 height, pitch, segment;
    Rows rows;
    Palette palette;
    Bank bank;
    u8 text_mode;    // the BIOS mode that brings text back
    // The palette can be stepped where the DAC is loaded (not on CGA, EGA, Hercules).
    constexpr bool fades() const { return palette >= Palette::Vga16; }
};

// Each row: code, switch, deepest picture, BIOS mode, height, pitch, segment,
// row kind, palette, bank, text mode.  The first row whose code and depth fit
// is the mode set; the switch scan takes the first row of a name.
namespace adapter_rows {
using namespace adapter_code;
using R = Rows;
using P = Palette;
using B = Bank;
constexpr u16 ANY = 0xFFFF;
inline constexpr Adapter kAdapters[] = {
    {CGA,  {'/', 'C', 'G', 'A'}, 1,   0x0006, 200, 80,  0xB800, R::Cga,     P::None,   B::None,     3},
    {HERC, {'/', 'H', 'E', 'R'}, 1,   0,      348, 90,  0xB000, R::Herc,    P::None,   B::None,     7},
    {EGA,  {'/', 'E', 'G', 'A'}, 4,   0x0010, 350, 80,  0xA000, R::Linear,  P::Ega,    B::None,     3},
    {VGA,  {'/', 'V', 'G', 'A'}, 4,   0x0012, 480, 80,  0xA000, R::Linear,  P::Vga16,  B::None,     3},
    {VGA,  {'/', 'V', 'G', 'A'}, ANY, 0x0013, 200, 320, 0xA000, R::Linear,  P::Vga256, B::None,     3},
    {PAR,  {'/', 'P', 'A', 'R'}, ANY, 0x005F, 480, 640, 0xA000, R::Chipset, P::Vga256, B::Paradise, 3},
    {ATI,  {'/', 'A', 'T', 'I'}, ANY, 0x0062, 480, 640, 0xA000, R::Chipset, P::Vga256, B::Ati,      3},
    {TRI,  {'/', 'T', 'R', 'I'}, ANY, 0x005D, 480, 640, 0xA000, R::Chipset, P::Vga256, B::Trident,  3},
    {TNG,  {'/', 'T', 'N', 'G'}, ANY, 0x002E, 480, 640, 0xA000, R::Chipset, P::Vga256, B::Tseng,    3},
    {OAK,  {'/', 'O', 'A', 'K'}, ANY, 0x0053, 480, 640, 0xA000, R::Chipset, P::Vga256, B::Oak,      3},
    {VESA, {'/', 'V', 'S', 'A'}, ANY, 0x0101, 480, 640, 0xA000, R::Vesa,    P::Vga256, B::Vesa,     3},
};
}  // namespace adapter_rows
using adapter_rows::kAdapters;

// The mode an adapter shows a picture of that depth in, or null when it
// cannot (depth 0 is no picture at all).
constexpr const Adapter* find_mode(s16 code, u16 depth) {
    if (depth == 0) return nullptr;
    for (const Adapter& a : kAdapters)
        if (a.code == code && depth <= a.max_depth) return &a;
    return nullptr;
}

// After the basic detection: whether the super-VGA probes run.  Only a VGA
// has them to answer; on an older card they would report a plain VGA and a
// mode it lacks would be set, so such a picture is refused there instead.
constexpr bool wants_super_vga(s16 found, const PicHeader& h) {
    return found == adapter_code::VGA && h.depth > 4 && (h.width > 320 || h.height > 200);
}

constexpr u16 MAX_ROWS = 480;  // the row table's room in banked entries

// The row builders write through any table that takes t[i] = v: a near
// array on the host, the program's table behind its load image on DOS.

// Unbanked table: the offset of each row's first byte.
template <class T> void build_plain_rows(T t, u16 rows, u16 pitch, Rows kind) {
    for (u16 y = 0; y < rows; ++y) {
        switch (kind) {
        case Rows::Cga: t[y] = u16((y >> 1) * 80 + (y & 1) * 0x2000); break;
        case Rows::Herc: t[y] = u16((y >> 2) * 90 + (y & 3) * 0x2000); break;
        default: t[y] = u16(y * pitch); break;
        }
    }
}

// Banked table: two words a row, the offset in the 64 KB window, then the bank
// in the low byte and a nonzero high byte when the row may cross the window.
template <class T> void build_chipset_rows(T t) {  // 480 rows of 640
    for (u16 y = 0; y < MAX_ROWS; ++y) {
        u32 start = u32(y) * 640;
        u16 off = u16(start);
        t[2 * y] = off;
        t[2 * y + 1] = u16(u8(start >> 16) | (off >= 0xFD7E ? 0xFF00 : 0));
    }
}

// The rows the VESA mode reports; the rows built.  Mode 101h is 640x480:
// more rows than the table holds, or none reported, are taken as 480 so the
// table is never overrun nor left short.
template <class T> u16 build_vesa_rows(T t, u16 pitch, u16 rows) {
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
// A colour component `less` units darker, held at 0.
constexpr u8 faded(u8 v, u16 less) { return v > less ? u8(v - less) : 0; }
