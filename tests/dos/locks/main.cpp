// LOCKS: switches Insert, Caps Lock, Num Lock and Scroll Lock on in the BIOS
// keyboard status byte, so a test can see a program switch them off.
#include "dos/farptr.h"

int main() {
    pokeb(Far{SEG_BIOS, 0x17}, u8(peekb(Far{SEG_BIOS, 0x17}) | 0xF0));
    return 0;
}
