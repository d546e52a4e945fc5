// The settings' files: their names, what a text in them may hold, which TEMP serves.
#pragma once
#include "dos/types.h"

namespace product {

constexpr char CFG_NAME[] = "\\KRX.CFG";
constexpr char BAT_NAME[] = "\\KRX.BAT";

// The longest temporary path or QMB name KRX.CFG keeps.
constexpr u8 PATH_HELD = 37;
// The texts the settings start with (the temporary path is the machine's).
constexpr char DEFAULT_XMS[] = "16", DEFAULT_QMB[] = "PIC#";

// A character a text may hold: no blank (KRX.CFG would split the text there),
// no control character, and none of < > | (KRX.BAT would redirect or pipe the
// resident tool's command line).
bool text_char(char c);
bool text_ok(const char* s);

// Whether the TEMP variable's value (tn characters, negative when unset) can
// be the temporary path: not empty, held whole, a text KRX.CFG and KRX.BAT
// carry, and short enough for KRX.BAT's line beside the default texts.  The
// setup program and the installer take TEMP by this one rule, else the
// product's directory.
bool temp_ok(const char* tmp, int tn);

}  // namespace product
