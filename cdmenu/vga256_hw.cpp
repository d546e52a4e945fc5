// The hardware side of the mode 13h library: the BIOS mode set, the colour
// registers through the BIOS and through the DAC ports.
#include "dos/regs.h"
#include "dos/vga.h"
#include "vga256.h"

namespace {

Far near_far(const u8* p) { return Far{this_seg(), u16(u32(p))}; }

// Mode 13h is a colour mode: its status port is the colour CRTC's.
bool in_retrace() { return vga::status(vga::hw, vga::CRTC_COLOUR) & vga::STATUS_RETRACE; }

void wait_retrace_start() {
    while (in_retrace()) {}
    while (!in_retrace()) {}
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

void SetPalette(Far p, u8 s, u16 c) { vga::dac_load(vga::hw, s, p, c); }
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
