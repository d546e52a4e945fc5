// The hardware side of the mode 13h library: the BIOS mode set, the colour
// registers through the BIOS and through the DAC ports.
#include "dos/io.h"
#include "dos/regs.h"
#include "vga256.h"

namespace {

constexpr Port DAC_WRITE_INDEX{0x3C8}, DAC_DATA{0x3C9}, INPUT_STATUS{0x3DA};
constexpr u8 VRETRACE = 0x08;

Far near_far(const u8* p) { return Far{this_seg(), u16(u32(p))}; }

void wait_retrace_start() {
    while (inb(INPUT_STATUS) & VRETRACE) {}
    while (!(inb(INPUT_STATUS) & VRETRACE)) {}
}

}  // namespace

void SetVideo(u8 m) {
    Regs r;
    r.ah = 0x00;  // set mode: clears the screen, loads the mode's colours
    r.al = m;
    int10(r);
}

void SetVgaPalette(Far p, u16 n, u16 c) {
    Regs r;
    r.ax = 0x1012;  // set a block of DAC registers
    r.bx = n;
    r.cx = c;
    r.es = p.seg;
    r.dx = p.off;
    int10(r);
}
void SetVgaPalette(const u8* p, u16 n, u16 c) { SetVgaPalette(near_far(p), n, c); }

void SetPalette(Far p, u8 s, u16 c) {
    outb(DAC_WRITE_INDEX, s);
    // The DAC moves to the next register by itself after each blue byte.
    for (u16 i = 0; i < c * 3; ++i) outb(DAC_DATA, peekb(p + i));
}
void SetPalette(const u8* p, u8 s, u16 c) { SetPalette(near_far(p), s, c); }

void SetFullPalette(Far p) {
    // A third of the registers in each retrace, so the change never tears.
    wait_retrace_start();
    SetPalette(p, 0, 85);
    wait_retrace_start();
    SetPalette(p + 255, 85, 85);
    wait_retrace_start();
    SetPalette(p + 510, 170, 86);
}
void SetFullPalette(const u8* p) { SetFullPalette(near_far(p)); }
