// What the parts of the program share: the embedded header and palette, the
// switches' results and the video state of the mode that was set.
#pragma once
#include "picshow/modes.h"
#include "picshow/picture.h"
#include "picshow/switches.h"

extern "C" PicHeader pic_header;  // image offset 0009h
extern "C" u8 pic_palette[768];   // image offset 0036h
extern "C" u16 psp_seg;

extern Options opt;
extern volatile u8 exit_code;

// The row table (video.cpp) and the room it takes, used in turn by what is
// alive at each step, so that the load image (and with it the place of the
// picture data) stays small:
//   the command tail of the switch scan,
//   the VGA state and VESA information blocks of the detection and mode
//   setting (1920 bytes: even a BIOS that writes 512 where 256 were asked
//   stays inside),
//   the row table itself while the picture is drawn,
//   then the working palette of the fades (768 bytes).
extern u16 line_table[2 * MAX_ROWS];
static u8* const work_palette = reinterpret_cast<u8*>(line_table);
static_assert(sizeof line_table >= 768, "room for the working palette");

// Video (video.cpp).
void detect_adapter();
s16 detect_super_vga();
const Adapter* set_video_mode();  // null: the adapter cannot show the picture
void draw_picture();
void show_colours(const u8* pal, u16 n);  // DAC registers 0..n-1, null: black
void restore_text_mode();
