// Waits through INT 15h AH=86h (microseconds); on a machine whose BIOS lacks it,
// through the BIOS tick count.  The speaker through PIT channel 2.
#include "time.h"
#include "farptr.h"
#include "io.h"

u32 bios_ticks() { return peek<u32>(Far{SEG_BIOS, 0x6C}); }

static void wait_ticks(u32 n) {
    u32 start = bios_ticks();
    while (bios_ticks() - start < n) asm volatile("sti; hlt");
}

void wait_ms(u16 ms) {
    u32 us = u32(ms) * 1000;
    u16 ax = 0x8600, cx = u16(us >> 16), dx = u16(us);
    bool cf;
    // The carry goes in set: a BIOS without the call may leave it as it is.
    asm volatile("stc\n\tint $0x15" : "+a"(ax), "+c"(cx), "+d"(dx), "=@ccc"(cf) : : "memory");
    if (cf) wait_ticks((u32(ms) * 182 + 9999) / 10000);
}

void wait_s(u16 s) {
    while (s--) wait_ms(1000);
}

constexpr Port PIT_CH2{0x42}, PIT_MODE{0x43}, SPEAKER{0x61};
constexpr u32 PIT_HZ = 1193182;

void tone(u16 hz) {
    if (hz < 19) hz = 19;  // the divisor must fit 16 bits
    u16 div = u16(PIT_HZ / hz);
    outb(PIT_MODE, 0xB6);  // channel 2, low then high byte, square wave
    outb(PIT_CH2, u8(div));
    outb(PIT_CH2, u8(div >> 8));
    outb(SPEAKER, inb(SPEAKER) | 3);  // gate and speaker data on
}

void silence() { outb(SPEAKER, inb(SPEAKER) & ~3); }

void beep(u16 hz, u16 ms) {
    tone(hz);
    wait_ms(ms);
    silence();
}
