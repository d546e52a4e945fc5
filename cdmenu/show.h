// 256-colour PCX pictures on the mode 13h screen, and the text screens of the
// menu (the opening animation, the exit text) with its key reader.
#pragma once
#include "dos/types.h"
#include "vmem.h"
#include "rle/pcx.h"

// A file read in order through a buffer (the palette block read aside).
struct PcxStream {
    int h;  // the file's DOS handle
    u16 pos, len;
    bool at_end;
    u8 buf[16384];
};

bool pcx_open(PcxStream& s, const char* path);
void pcx_close(PcxStream& s);
void pcx_topup(PcxStream& s);  // unread bytes to the front, the rest read

extern PCXheader header;
extern u8 palette[768];
extern Far PutAddress;

void ShowPcx(const char* PcxFile);
// The steps after the open, on a stream the caller opened (and closes).
void show_pcx_stream(PcxStream& fp);
// One scan line of bytes pixels from the stream into the screen at p (a run
// is stored whole, never past the screen's end).
void ShowPcxLine(Far p, PcxStream& fp, s16 bytes);

// Messages of the reader and the menu, formatted, to standard output (which
// the BIOS draws in graphics modes too).
void show_message(const char* fmt, ...);

void Show_Main();
void End_Show();
u16 Get_Key();
u8 read_code();  // one code from DOS, no echo, no Ctrl-C check
void textcolor(u8 c);
