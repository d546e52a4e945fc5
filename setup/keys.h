// Scan codes, their names on the screen, and the key queue that mouse clicks
// fill.  Pure: the host tests build this file as it is.
#pragma once
#include "dos/types.h"

constexpr u8 SC_ESC = 0x01, SC_Y = 0x15, SC_ENTER = 0x1C, SC_N = 0x31, SC_F3 = 0x3D,
             SC_F4 = 0x3E, SC_UP = 0x48, SC_DOWN = 0x50;

// A string of scan codes ended by 0; the mouse handler replaces it whole, the
// key reader takes codes from its front.
constexpr u8 KEY_BUF_SIZE = 20;
extern volatile u8 key_buf[KEY_BUF_SIZE];

// The front code of a queue (0 when empty); the rest moves forward one place and
// the last byte is cleared.
u8 kq_take(volatile u8* q);

// The hot-key capture sees every byte the keyboard sends.  The code to capture
// from byte b after byte prev, or 0: release codes and prefixes do not count,
// the code after an E0h prefix does (a grey key gives its keypad twin's code),
// but not the shift that a keyboard sends around a grey key (E0h 2Ah, E0h 36h).
u8 capture_code(u8 prev, u8 b);

// The 5-character name of a code and its terminator into dest (6 bytes).  Codes
// past 58h come from larger keyboards: the keys we know by name get it, the
// rest read "Key" and their two hex digits.
void getak(u16 code, char* dest);
