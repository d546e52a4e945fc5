// A stopwatch on the PIT: microseconds of emulated or real time, for benchmarks.
#pragma once
#include "types.h"

// Puts channel 0 into rate-generator mode (same 18.2 Hz tick, but a counter
// that runs down once per tick) and takes the start time.
void stopwatch_start();
// Microseconds since stopwatch_start (up to about an hour).
u32 stopwatch_us();
// Channel 0 back to the BIOS's square-wave mode.
void stopwatch_stop();
