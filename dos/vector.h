// Interrupt vectors: read and set, the entry stubs for code that others call,
// and the tick hook.
#pragma once
#include "farptr.h"

Far get_vector(u8 n);
void set_vector(u8 n, Far handler);

// Entry stubs (stubs.S).  Each saves every register, switches to a stack of its
// own inside this segment, calls the handler set below and restores everything.
extern "C" {
// Mouse driver event handler, entered by a far call (INT 33h AX=000Ch).
void mouse_entry();
extern KRX_ASMCALL void (*mouse_handler)(u16 events, u16 buttons, u16 x, u16 y);
// Timer tick (INT 1Ch); chains to tick_chain afterwards.
void tick_entry();
extern void (*tick_handler)();
extern Far tick_chain;
// Keyboard intercept (INT 15h, chains to kbd_chain): each byte that the BIOS
// keyboard interrupt reads goes into kbd_ring at kbd_head, which wraps at 16.
void kbd_entry();
extern volatile u8 kbd_ring[16];
extern volatile u8 kbd_head;
extern Far kbd_chain;
}

// Near code address as a far pointer into this segment.
inline Far far_code(void (*f)()) { return Far{this_seg(), u16(u32(f))}; }

// Hooks INT 1Ch with tick_entry for as long as the guard lives.
class TickHook {
public:
    explicit TickHook(void (*h)());
    ~TickHook();
    TickHook(const TickHook&) = delete;
    TickHook& operator=(const TickHook&) = delete;
};
