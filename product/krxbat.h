// KRX.BAT as every program writes it: its first lines, % doubled, the temporary path.
#pragma once
#include "dos/types.h"

namespace product {

// Line 1 keeps the commands from echoing, line 2 shows the logo; line 3 starts
// the resident tool with a switch for every setting.
constexpr char BAT_HEAD[] = "@ECHO OFF\r\nkrxsc /fad /w1\r\n";

// At most n characters of s into out, each % doubled, so that the batch
// processor hands on what was typed; out.
const char* pct2(char* out, const char* s, u8 n);
// The characters at most n characters of s take in KRX.BAT, each % doubled.
u16 bat_len(const char* s, u8 n = 0xFF);

// DOS's command interpreter reads at most 127 characters of a batch line and
// drops the rest, so the resident tool's line (line 3) is kept within them as
// KRX.BAT holds it: its texts share the room that its switches leave at their
// longest, "LH krx4g A V9M9 C N G X H37 L4A W4E # @ %1 %2 %3 %4".
constexpr u8 RUN_LINE_MAX = 127;
constexpr u8 RUN_FIXED_MAX = 51;
constexpr u8 RUN_TEXTS_MAX = RUN_LINE_MAX - RUN_FIXED_MAX;
constexpr u8 XMS_WRITTEN = 2;  // the characters of the XMS size that line 3 takes
// Whether line 3 holds the XMS size, the temporary path and the QMB name
// within RUN_LINE_MAX, whatever the other settings.
bool run_texts_fit(const char* xms, const char* temp, const char* qmb);

// The KRX.BAT text with the word after its " #" switch (the temporary path)
// replaced by temp, each % of it doubled; the length, or 0 when it has no such
// switch or the result would not fit size with its NUL.  A temp that passes
// temp_ok keeps the default line within RUN_LINE_MAX.
u16 set_temp(const char* bat, const char* temp, char* out, u16 size);

}  // namespace product
