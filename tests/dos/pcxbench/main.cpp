// PCXBENCH file: shows a PCX file in mode 13h with the menu's reader and writes
// the microseconds ShowPcx took to C:\TIMER.TXT, for the benchmarks.
#include "cdmenu/show.h"
#include "cdmenu/vga256.h"
#include "dos/file.h"
#include "dos/format.h"
#include "dos/process.h"
#include "dos/stopwatch.h"

int main() {
    char tail[128];
    dos::cmd_tail(tail);
    const char* name = tail;
    while (*name == ' ') ++name;
    SetVideo(0x13);
    stopwatch_start();
    ShowPcx(name);
    u32 us = stopwatch_us();
    stopwatch_stop();
    SetVideo(0x03);
    char line[40];
    u16 len = snformat(line, sizeof line, "%lu\r\n", us);
    dos::write_or_none("C:\\TIMER.TXT", line, len);
    return 0;
}
