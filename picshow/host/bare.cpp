// The bare program's bytes, from bare.S.
#include "picshow/host/image.h"

extern "C" const u8 krx_bare_start[], krx_bare_end[];

bool bare_program(std::vector<u8>& exe) {
    exe.assign(krx_bare_start, krx_bare_end);
    return !exe.empty();
}
