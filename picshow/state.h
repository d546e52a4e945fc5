// What the parts of the program share: the embedded header and palette, the
// switches' results and the video state of the mode that was set.
#pragma once
#include "picshow/modes.h"
#include "picshow/picture.h"
#include "picshow/switches.h"
#include "dos/farptr.h"
#include "rle/rle.h"

extern "C" PicHeader pic_header;  // image offset 0009h
extern "C" u8 pic_palette[768];   // image offset 0036h
extern "C" u16 psp_seg;

extern Options opt;
extern volatile u8 exit_code;

// Memory behind the load image, the EXE's minimum allocation, so that none
// of it takes a byte of the file (main finds it below the top of the
// program's memory): the row decoder's table of handlers (512 bytes, rle/rle.S),
// then from paragraph 32 on the row table's room, used in turn by what is
// alive at each step: the VGA state and VESA information blocks of the detection and
// mode setting (1920 bytes: even a BIOS that writes 512 where 256 were asked
// stays inside), then the row table itself while the picture is drawn.
extern "C" u16 far_seg;
extern "C" char __far_paras[];  // its size in paragraphs, from the linker script
constexpr u16 ROWS_PARA = rle::TABLE_BYTES / 16;
inline u16 rows_seg() { return u16(far_seg + ROWS_PARA); }

// The row table as the drawing reads it, through FS, which is kept: the
// drawing reads the picture through it.
struct FarWords {
    u16 seg;
    u16 operator[](u16 i) const {
        u16 old;
        asm volatile("movw %%fs, %0" : "=r"(old));
        u16 v = peekw(Far{seg, u16(i * 2)});
        set_fs(old);
        return v;
    }
};

// The video hardware (detect, mode, palette, screen).
void detect_adapter();
s16 detect_super_vga();
const Adapter* set_video_mode();  // null: the adapter cannot show the picture
void draw_picture();
// 256 steps from black to the picture's colours (in) or back (palette.cpp).
void fade(bool in);
void restore_text_mode();
