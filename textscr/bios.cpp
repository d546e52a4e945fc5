// The one BIOS call of the screen primitives.
#include "textscr/textscr.h"
#ifdef KRX_DOS
#include "dos/regs.h"
#endif

namespace textscr {

#ifdef KRX_DOS
void no_blink() {
    bios_video(0x1003, 0, 0x0000);  // toggle intensity/blinking, BL 00h: bit 7 = bright background
}
#else
u16 no_blink_count;
void no_blink() { ++no_blink_count; }
#endif

}  // namespace textscr
