// Waits on the BIOS tick count and the speaker through PIT channel 2.  No wait
// goes through INT 15h AH=86h: some emulators' BIOS runs on from it into the
// block move of AH=87h, copying memory at whatever ES:SI points to.
#include "time.h"
#include "farptr.h"
#include "io.h"

u32 bios_ticks() { return peek<u32>(Far{SEG_BIOS, 0x6C}); }

// Whole ticks, so a run of short waits keeps its pace: each lasts from the tick
// that ended the last.  The count goes back to 0 at midnight; a wait across it
// ends early rather than never.  A plain poll, not HLT: after halted waits
// DOSBox at cycles=max runs what follows faster, and the installer's copy
// screen then shows in no frame of the web page's player.
static void wait_ticks(u32 n) {
    asm volatile("sti");  // the tick must come
    u32 start = bios_ticks();
    while (bios_ticks() - start < n) {}
}

// To the nearest tick (of 54.9 ms), and at least one for a wait at all; out of
// line, as wait_s calls it.
__attribute__((noinline)) void wait_ms(u16 ms) {
    u16 n = u16((u32(ms) + 27) / 55);
    wait_ticks(n ? n : ms != 0);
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
