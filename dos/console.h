// The text console: 80x25 colour text written straight into the screen buffer
// at the current attribute, with 1-based columns and rows as the user sees them.
#pragma once
#include "linerec.h"
#include "types.h"

namespace con {

constexpr u8 COLS = 80, ROWS = 25;

void attr(u8 a);                 // attribute for what follows
u8 attr();
void go(u8 col, u8 row);         // 1-based; moves the hardware cursor
u8 col();                        // 1-based position of the cursor
u8 row();
void put(char c);                // \n goes down keeping the column, \r to column 1
void write(const char* s);
void print(const char* fmt, ...);
void clear();                    // whole screen in the current attribute, cursor home
// INT 10h AX=0003h: 80x25 colour text mode, the screen cleared and attribute
// bit 7 blinking again.
void text_mode();

// Cells of the 1-based inclusive rectangle as character and attribute pairs,
// row by row; buf holds 2 * width * height bytes.
void save_rect(u8 left, u8 top, u8 right, u8 bottom, u8* buf);
void restore_rect(u8 left, u8 top, u8 right, u8 bottom, const u8* buf);

// Keys.  getch gives the character; an extended key gives 0 and then its scan
// code on the next call.  bios_key gives scan code and character together.
u16 bios_key();
bool key_ready();
u8 getch();
u8 getche();
// Waits for a key and gives its character, 0 for a key without one (F1, the
// cursor keys).  Ctrl-C and Ctrl-Break are no key here: they are passed over
// and the break they raise is forgotten.
u8 wait_key();
// Drops every key waiting in the BIOS's buffer.
void flush_keys();

// Line input into a record (a LineRec, or its bytes): rec[0] = most characters
// + 1, rec[1] = characters typed, rec[2..] the text with its terminator.
// Backspace and Left erase, Enter ends.  With breaks, Ctrl-C and Ctrl-Break end
// it too (brk::hit() then tells); without, they are ignored.  first is a key
// already read (as bios_key gives it) that counts as the first typed, NO_KEY
// for none.  Returns the text.
constexpr u16 NO_KEY = 0xFFFF;
char* line_input(u8* rec, bool breaks = false, u16 first = NO_KEY);
template <u8 N> char* line_input(LineRec<N>& rec, bool breaks = false, u16 first = NO_KEY) {
    return line_input(reinterpret_cast<u8*>(&rec), breaks, first);
}

}  // namespace con
