// What a text of the resident tool's settings may hold, so that KRX.CFG and
// KRX.BAT carry it as it is; the two files' names.
#pragma once
#include "dos/types.h"

namespace product {

constexpr char CFG_NAME[] = "\\KRX.CFG";
constexpr char BAT_NAME[] = "\\KRX.BAT";

// The longest temporary path or QMB name KRX.CFG keeps.
constexpr u8 PATH_HELD = 37;

// A character a text may hold: no blank (KRX.CFG would split the text there),
// no control character, and none of < > | (KRX.BAT would redirect or pipe the
// resident tool's command line).
bool text_char(char c);
bool text_ok(const char* s);

// Whether the TEMP variable's value (tn characters, negative when unset) can
// be the temporary path: not empty, held whole, and a text KRX.CFG and
// KRX.BAT carry.
bool temp_ok(const char* tmp, int tn);

}  // namespace product
