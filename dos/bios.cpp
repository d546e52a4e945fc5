// The BIOS video call that needs no register block.
#include "regs.h"

// Some BIOSes lose BP or a segment register here, so those are kept around the
// call and every other register counts as changed.
u16 bios_video(u16 ax, u16 dx, u16 bx) {
    u16 cx = 0;
    asm volatile("pushl %%ebp\n\tpush %%ds\n\tpush %%es\n\tint $0x10\n\tpop %%es\n\tpop %%ds\n\tpopl %%ebp"
                 : "+a"(ax), "+d"(dx), "+b"(bx), "+c"(cx)
                 :
                 : "esi", "edi", "memory");
    return dx;
}
