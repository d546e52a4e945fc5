// AUXBYTE: stays resident and, twice a second, puts the byte 2Ch into the
// keyboard controller's output buffer as a byte from the pointing device
// (controller command D3h), as a PS/2 mouse under a driver does all the time.
// The device is switched on through the BIOS (INT 15h C2h) first, so that its
// interrupt takes each byte.  Exit code 1 when the BIOS refuses.
#include "dos/io.h"
#include "dos/process.h"
#include "dos/regs.h"
#include "dos/vector.h"

extern "C" void ps2_handler();

namespace {

constexpr Port KBC_DATA{0x60}, KBC_STATUS{0x64};
constexpr u8 OUT_FULL = 0x01, IN_FULL = 0x02, FROM_AUX = 0x20;

bool c2(u8 al, u8 bh, u16 bx = 0) {
    Regs r;
    r.ah = 0xC2;
    r.al = al;
    r.bh = bh;
    if (al == 0x07) r.bx = bx;  // ES:BX the handler (ES 0: this segment)
    int15(r);
    return !r.cf();
}

u8 ticks;

// At interrupt time.  A byte of ours that no one took by the next tick is taken
// here (the emulator's BIOS may not), so the keyboard's bytes are never held
// up for long; a new one goes in only when the controller is idle.
void feed() {
    u8 s = inb(KBC_STATUS);
    if ((s & (OUT_FULL | FROM_AUX)) == (OUT_FULL | FROM_AUX)) inb(KBC_DATA);
    if (++ticks < 9) return;
    if (inb(KBC_STATUS) & (OUT_FULL | IN_FULL)) return;
    ticks = 0;
    outb(KBC_STATUS, 0xD3);  // the next data byte as the pointing device's
    while (inb(KBC_STATUS) & IN_FULL) {}
    outb(KBC_DATA, 0x2C);
}

}  // namespace

int main() {
    if (!c2(0x05, 3) || !c2(0x07, 0, u16(u32(ps2_handler))) || !c2(0x00, 1)) return 1;
    tick_handler = feed;
    tick_chain = get_vector(0x1C);
    set_vector(0x1C, far_code(tick_entry));
    dos::stay_resident();
}
