// SETBENCH REDRAW | MOUSE: the emulated microseconds of one full redraw of the
// setup screen (fsm and display), or of one mouse event with the pointer moved
// to another cell, averaged over many, into C:\TIMER.TXT.
#include "dos/console.h"
#include "dos/file.h"
#include "dos/format.h"
#include "dos/process.h"
#include "dos/stopwatch.h"
#include "setup/config.h"
#include "setup/pointer.h"
#include "setup/setup.h"

int main() {
    char tail[128];
    dos::cmd_tail(tail);
    const char* p = tail;
    while (*p == ' ') ++p;
    bool mouse = *p == 'M' || *p == 'm';
    cfg_defaults();
    rec_set(itmp, PATH_REC, "C:\\KRX");
    redraw_all();
    constexpr u16 N = 50;
    u32 us;
    if (mouse) {
        start_mouse();
        stopwatch_start();
        for (u16 i = 0; i < N; ++i) {
            // The driver reports no motion here; move the pointer a cell on each
            // event so the event does its whole work.
            M_X = s16(i & 1 ? 200 : 208);
            M_Y = s16(100);
            MOUSE_SUB(0x01);
        }
        us = stopwatch_us();
        stopwatch_stop();
        end_mouse();
    } else {
        stopwatch_start();
        for (u16 i = 0; i < N; ++i) redraw_all();
        us = stopwatch_us();
        stopwatch_stop();
    }
    con::text_mode();
    char line[24];
    u16 len = snformat(line, sizeof line, "%lu\r\n", (us + N / 2) / N);
    dos::write_or_none("C:\\TIMER.TXT", line, len);
    return 0;
}
