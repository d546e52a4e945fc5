// The screen-script interpreter and the text-screen primitives that the setup
// program and the installer share.  Every primitive writes into Cells: the real
// text buffer on DOS, a RAM buffer under test.  Rows and columns are 0-based
// except for put_attr, which takes the console's 1-based rectangle.
#pragma once
#include "dos/types.h"
#include "textscr/cells.h"
#include "textscr/script.h"

namespace textscr {

// INT 10h AX=1003h BL=00h: attribute bit 7 selects a bright background.
void no_blink();
#ifndef KRX_DOS
extern u16 no_blink_count;  // the host build counts the calls instead
#endif

// Runs a screen script.
void pcolor(const Cells& out, const u8* script);
// Runs a script's commands with its first three bytes taken as attr, row, col.
void pcolor_at(const Cells& out, const u8* script, u8 attr, u8 row, u8 col);

// Rows 1 to 23 take attribute 80h; characters stay.  Then no_blink.
void dim_back(const Cells& out);
// no_blink, then rows 1 to 23 filled with text (len characters) repeated cell
// after cell across row ends, in attribute 80h.
void mk_gro(const Cells& out, const char* text, u16 len);
// Full redraw of a dimmed screen: no_blink, dim_back, the main script.
void fsm(const Cells& out, const u8* main_script);

// The message window: a title bar on row 9, three rows of cyan, a shadow.
inline constexpr auto WIN_SCRIPT = [] {
    Script<64> s(0xF0, 9, 37);
    s.rep(23, ' ').at(9, 45).text("Message");
    for (u8 r = 10; r <= 12; ++r) s.at(r, 37).attr(0x3F).rep(23, ' ').attr(0x07).rep(2, ' ');
    return s.at(13, 39).rep(23, ' ').end();
}();
// The message script runs from row 11, column 39 in 3Fh whatever its own first
// three bytes say.
void win(const Cells& out, const u8* message);
// The same for a plain text (at most 21 characters fit before column 60).
void win_text(const Cells& out, const char* text);

// The ON and OFF badges: four cells from column 58; the row (0 here) is the
// option's and is given to badge().
inline constexpr auto ON_SCRIPT = Script<8>(0x1B, 0, 58).text(" ON ").end();
inline constexpr auto OFF_SCRIPT = Script<8>(0x1C, 0, 58).text(" OFF").end();
void badge(const Cells& out, u8 row, bool on);

// Writes back only the attributes of one row of cells saved by con::save_rect
// with the same 1-based coordinates; bottom is not used.
void put_attr(const Cells& out, u8 left, u8 top, u8 right, u8 bottom, const u8* cells);

}  // namespace textscr
