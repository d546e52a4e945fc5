// What the parts of the program share: the embedded header and palette, the
// switches' results and the video state of the mode that was set.
#pragma once
#include "picshow/picture.h"
#include "picshow/switches.h"

extern "C" PicHeader pic_header;  // image offset 0009h
extern "C" u8 pic_palette[768];   // image offset 0036h
extern "C" u16 psp_seg;

extern Options opt;
extern u8 work_palette[768];
extern volatile u8 exit_code;

// 256 bytes used in turn: the command tail during the switch scan, then the
// VGA state and VESA information blocks of the detection and mode setting.
extern u8 scratch[256];

// Video (video.cpp).
void detect_adapter();
s16 detect_super_vga();
bool set_video_mode();
void draw_picture();
void show_colours(const u8* pal, u16 n);  // DAC registers 0..n-1
void restore_text_mode();
