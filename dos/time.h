// Waits and the speaker.
#pragma once
#include "types.h"

void wait_ms(u16 ms);      // on the BIOS tick count: whole ticks, to the nearest
void wait_s(u16 s);        // the same, s seconds
u32 bios_ticks();          // 0040:006C, 18.2 a second
void tone(u16 hz);         // speaker on at this pitch until silence()
void silence();
void beep(u16 hz, u16 ms);  // a tone for ms milliseconds, then silence
