// One register block for every BIOS and DOS call, and one call per interrupt.
#pragma once
#include "types.h"

#define REG32(x) union { u32 e##x; struct { u16 x; u16 h##x; }; }
#define REG16_8(r) union { u32 e##r##x; struct { u16 r##x; u16 h##r##x; }; struct { u8 r##l, r##h; }; }

struct Regs {
    REG16_8(a);
    REG16_8(b);
    REG16_8(c);
    REG16_8(d);
    REG32(si);
    REG32(di);
    REG32(bp);
    u16 ds;
    u16 es;
    u16 flags;  // in: only CF is loaded; out: the flags the handler returned

    // Cleared, with carry set: a call that does nothing reads as failure.
    // (The eight doublewords up to flags in one string store.)
    __attribute__((noinline)) Regs() {
        u32 di = u32(this), n = 8;
        asm volatile("rep stosl %%eax, %%es:(%%edi)" : "+D"(di), "+c"(n) : "a"(0) : "memory");
        flags = 1;
    }
    bool cf() const { return flags & 1; }
    bool zf() const { return flags & 0x40; }
};

#undef REG32
#undef REG16_8

// Each loads the block (DS and ES as given; 0 means "this program's segment"),
// raises the interrupt and stores every register and the flags back.
extern "C" {
KRX_ASMCALL void int10(Regs& r);
KRX_ASMCALL void int13(Regs& r);
KRX_ASMCALL void int15(Regs& r);
KRX_ASMCALL void int16(Regs& r);
KRX_ASMCALL void int1a(Regs& r);
KRX_ASMCALL void int21(Regs& r);
KRX_ASMCALL void int33(Regs& r);
}

// INT 10h for the calls that take no more than AX, DX and BX, with CX 0 (the
// arguments in the order of the registers they come in): DX back, such as
// where the cursor is.  Smaller than a register block where it serves.
u16 bios_video(u16 ax, u16 dx = 0, u16 bx = 0);

// INT 33h with AX alone, BX, CX and DX back: the mouse calls of every event,
// made straight (a driver keeps every register it does not answer in).
inline void mouse_call(u16 ax, u16& bx, u16& cx, u16& dx) {
    asm volatile("int $0x33" : "+a"(ax), "=b"(bx), "=c"(cx), "=d"(dx) : : "memory");
}
