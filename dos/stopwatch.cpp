// PIT channel 0 counts 1,193,182 Hz down from 65536 between two ticks; the tick
// count and the counter together give time to the microsecond.
#include "stopwatch.h"
#include "io.h"
#include "time.h"

namespace {

constexpr Port PIT_CH0{0x40}, PIT_MODE{0x43};
u32 t0_ticks;
u16 t0_count;

u16 counter() {
    outb(PIT_MODE, 0x00);  // latch channel 0
    u8 lo = inb(PIT_CH0);
    u8 hi = inb(PIT_CH0);
    return u16(hi << 8 | lo);
}

// The tick count and the counter read together, retried across a tick.
void now(u32& ticks, u16& count) {
    for (;;) {
        ticks = bios_ticks();
        count = counter();
        if (bios_ticks() == ticks) return;
    }
}

void set_mode(u8 cmd) {
    outb(PIT_MODE, cmd);
    outb(PIT_CH0, 0);  // divisor 65536, as the BIOS has it
    outb(PIT_CH0, 0);
}

}  // namespace

void stopwatch_start() {
    set_mode(0x34);  // channel 0, low then high, mode 2
    now(t0_ticks, t0_count);
}

u32 stopwatch_us() {
    u32 ticks;
    u16 count;
    now(ticks, count);
    u32 units = (ticks - t0_ticks) * 65536u + t0_count - count;
    // units * 0.83809651 without 64-bit arithmetic: 0.838 + 1/10362.
    return units / 1000 * 838 + units % 1000 * 838 / 1000 + units / 10362;
}

void stopwatch_stop() { set_mode(0x36); }
