// The one BIOS call of the screen primitives.
#include "textscr/textscr.h"
#ifdef KRX_DOS
#include "dos/regs.h"
#endif

namespace textscr {

#ifdef KRX_DOS
void no_blink() {
    Regs r;
    r.ax = 0x1003;  // toggle intensity/blinking
    r.bl = 0x00;    // bit 7 = bright background
    int10(r);
}
#else
u16 no_blink_count;
void no_blink() { ++no_blink_count; }
#endif

}  // namespace textscr
