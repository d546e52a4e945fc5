// RAM blocks standing in for far memory in the host tests: the mode 13h screen
// at A000h, image records, off-screen buffers.  Every access is checked against
// its block's size; one outside any block ends the test run at once.
#pragma once
#include "cdmenu/vmem.h"

constexpr u16 IMAGE_SEG = 0x5000;

// Drops every block and makes a zeroed 64,000-byte screen at A000h.
void ram_reset();
// A zeroed block of size bytes (at most 65,536) for the segment.
u8* ram_block(u16 seg, u32 size);
u8* ram_screen();
inline u8& ram_pixel(int x, int y) { return ram_screen()[y * 320 + x]; }

// What show_message wrote, for the tests of the reader's messages.
extern char show_log[512];
extern u16 show_log_len;

extern int ram_grants;          // blocks vm_alloc may still hand out
extern u8 ram_palette[768];     // what the last SetVgaPalette loaded
extern int ram_palette_loads;
