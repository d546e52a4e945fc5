// KRX.BAT as the programs write it: its first two lines, the temporary path's
// switch and each % doubled.
#pragma once
#include "dos/types.h"

namespace product {

// Line 1 keeps the commands from echoing, line 2 shows the logo; line 3 starts
// the resident tool with a switch for every setting.
constexpr char BAT_HEAD[] = "@ECHO OFF\r\nkrxsc /fad /w1\r\n";

// At most n characters of s into out, each % doubled, so that the batch
// processor hands on what was typed; out.
const char* pct2(char* out, const char* s, u8 n);

// The KRX.BAT text with the word after its " #" switch (the temporary path)
// replaced by temp; the length, or 0 when it has no such switch or the result
// would not fit size with its NUL.
u16 set_temp(const char* bat, const char* temp, char* out, u16 size);

}  // namespace product
