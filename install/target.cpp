// The full target paths built from the target path.
#include "install/target.h"
#include "install/text.h"
#include "dos/str.h"

namespace inst {

bool build_targ(const char* target, char targ[NFILES][TARG_SLOT]) {
    if (strlen(target) > MAX_TARGET) return false;
    for (u8 i = 0; i < NFILES; ++i) {
        fill(targ[i], TARG_SLOT, "%s%s", target, targname[i]);
    }
    return true;
}

}  // namespace inst
