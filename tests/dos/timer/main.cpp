// TIMER prog args: runs prog with args and writes the emulated microseconds it
// took to TIMER.TXT (and the screen), for the benchmarks.
#include "dos/console.h"
#include "dos/file.h"
#include "dos/format.h"
#include "dos/process.h"
#include "dos/stopwatch.h"
#include "dos/str.h"

int main() {
    char tail[128], prog[80], found[80];
    dos::cmd_tail(tail);
    const char* p = tail;
    while (*p == ' ') ++p;
    u16 n = 0;
    while (*p && *p != ' ' && n + 1u < sizeof prog) prog[n++] = *p++;
    prog[n] = 0;
    if (!n || !dos::search_path(prog, found, sizeof found)) {
        con::write("usage: TIMER program [arguments]\r\n");
        return 1;
    }
    stopwatch_start();
    int rc = dos::exec(found, p);
    u32 us = stopwatch_us();
    stopwatch_stop();
    char line[40];
    u16 len = snformat(line, sizeof line, "%lu\r\n", us);
    dos::write_or_none("C:\\TIMER.TXT", line, len);
    return rc < 0 ? 255 : rc;
}
