// Any KRX.CFG text: the reader must stay inside the records, what it read must
// write back as a line that fits, and nothing it takes may put a redirection or
// a pipe into KRX.BAT or make its line 3 longer than DOS reads.
#include <string.h>
#include "setup/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cfg_defaults();
    rec_set(itmp, PATH_REC, "C:\\KRX");
    cfg_read_text((const char*)data, u16(size > 0xFFFF ? 0xFFFF : size));
    if (strlen(rec_text(buffer)) > XMS_HELD || strlen(rec_text(itmp)) > PATH_HELD ||
        strlen(rec_text(ifp)) > PATH_HELD)
        __builtin_trap();
    if (!text_ok(rec_text(buffer)) || !text_ok(rec_text(itmp)) || !rec_text(itmp)[0] || !text_ok(rec_text(ifp)))
        __builtin_trap();
    char line[CFG_SIZE], bat[BAT_SIZE];
    if (cfg_line(line) >= CFG_SIZE) __builtin_trap();
    u16 n = bat_text(bat);
    if (n >= BAT_SIZE || strpbrk(bat, "<>|")) __builtin_trap();
    // Line 3 within what DOS's command interpreter reads of a batch line.
    if (n - strlen(product::BAT_HEAD) - 2 > product::RUN_LINE_MAX) __builtin_trap();
    return 0;
}
