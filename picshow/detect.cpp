// Which adapter is there: VGA, EGA, CGA or Hercules by the BIOS and the
// card's own status, and which super VGA by the VESA BIOS and the chipsets'
// probes.
#include "picshow/video.h"
#include "dos/regs.h"
#include "dos/time.h"

namespace {

// An EGA (or later) answers INT 10h AH = 12h BL = 10h by changing BL.  Every
// EGA BIOS does, and nothing else tells one: in text mode an EGA maps no
// memory at A000h, while some CGA, Tandy and Hercules machines have RAM there.
bool ega_bios() {
    Regs r;
    r.ah = 0x12;
    r.bl = 0x10;
    int10(r);
    return r.bl != 0x10;
}

}  // namespace

void detect_adapter() {
    using namespace adapter_code;
    // AX = 1B00h: the VGA's functionality and state (64 bytes) into the
    // row table's room, AL 1Bh back.
    if (u8(bios(0x1B00, 0, 0, 0, true)) == 0x1B) {
        opt.adapter = VGA;
        return;
    }
    if (ega_bios()) {
        opt.adapter = EGA;
        return;
    }
    if (u8(bios(0x0F00)) != 7) {
        opt.adapter = CGA;
        return;
    }
    // Hercules: its status bit 7 toggles with the retrace; give it one tick.
    for (;;) {
        u32 start = bios_ticks();
        if (vga::status(io, vga::CRTC_MONO) & 0x80) {
            opt.adapter = HERC;
            return;
        }
        if (bios_ticks() != start) return;
    }
}

s16 detect_super_vga() { return vesa_lists_101() ? adapter_code::VESA : detect_chipset(io); }
