// The BIOS video call that needs no register block.
#include "regs.h"

// Some BIOSes lose BP or a segment register here (a video BIOS written for the
// 386 may use FS and GS), so those are kept around the call, the direction
// flag is cleared after it and every other register counts as changed.
u16 bios_video(u16 ax, u16 dx, u16 bx) {
    u16 cx = 0;
    asm volatile("pushl %%ebp\n\tpush %%ds\n\tpush %%es\n\tpush %%fs\n\tpush %%gs\n\t"
                 "int $0x10\n\t"
                 "pop %%gs\n\tpop %%fs\n\tpop %%es\n\tpop %%ds\n\tpopl %%ebp\n\tcld"
                 : "+a"(ax), "+d"(dx), "+b"(bx), "+c"(cx)
                 :
                 : "esi", "edi", "memory");
    return dx;
}
