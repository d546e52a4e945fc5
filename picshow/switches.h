// The command-line switch scan: four characters a switch, "?" anywhere.
#pragma once
#include "dos/types.h"

struct Options {
    s16 adapter = -1;         // adapter code, -1 = none chosen
    u8 banked = 0;            // FFh for the six super-VGA codes
    u8 keep_graphics = 0;     // FFh after /DIS
    u8 fade = 0;              // FFh after /FAD
    u16 key_breaks_wait = 0;  // FFFFh after /KEY
    s16 wait_seconds = -1;    // -1 key, 0 none, 1..99 seconds
};

enum class Action : u8 { Show, Version, Help };

// tail: the command tail's characters; it must be readable for len + 3 bytes
// (the caller puts the closing CR and zeros there).  depth decides what the
// chipset switches choose.
Action parse_switches(const char* tail, s16 len, u16 depth, Options& o);
