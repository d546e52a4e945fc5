// The video state the hardware files share and their INT 10h call.
#include "picshow/video.h"
#include "dos/regs.h"

u16 screen_height, screen_pitch, screen_segment;
BankState bank_state;

__attribute__((noinline)) u16 bios(u16 ax, u16 bx, u16 cx, u16 dx, bool buf) {
    Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    if (buf) r.es = rows_seg();
    int10(r);
    return r.ax;
}
