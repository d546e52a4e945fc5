// Any KRX.CFG text: the reader must stay inside the records, and what it read
// must write back as a line that fits.
#include <string.h>
#include "setup/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cfg_defaults();
    cfg_read_text((const char*)data, u16(size > 0xFFFF ? 0xFFFF : size));
    if (strlen(rec_text(buffer)) > XMS_HELD || strlen(rec_text(itmp)) > PATH_HELD ||
        strlen(rec_text(ifp)) > PATH_HELD)
        __builtin_trap();
    char line[CFG_SIZE], bat[BAT_SIZE];
    if (cfg_line(line) >= CFG_SIZE || bat_text(bat) >= BAT_SIZE) __builtin_trap();
    return 0;
}
