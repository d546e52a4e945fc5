// The installation's target: its directory and the full path of every installed file.
#pragma once
#include "dos/types.h"
#include "install/files.h"
#include "install/limits.h"

namespace inst {

// The installation's target: the target path and the full target path of
// every file of the table, made once the path is known and handed to each
// step that writes there.
struct Target {
    char dir[MAX_TARGET + 1];
    char file[NFILES][TARG_SLOT];
};

// Full target paths: the target path followed by each installed name.  False
// (and nothing built) when the target path is longer than MAX_TARGET.
bool build_targ(const char* target, char targ[NFILES][TARG_SLOT]);

}  // namespace inst
