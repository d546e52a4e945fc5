// The physical limit of drawing: rep movsb of a whole screen into video memory.
//   REFBLIT        mode 13h, 64,000 bytes into A000h
//   REFBLIT VESA   VESA mode 101h, 307,200 bytes through 64 KB windows (INT 10h 4F05h)
//   REFBLIT TSENG  mode 2Eh, 307,200 bytes through 64 KB banks (port 3CDh)
// A number after the mode copies that many bytes instead (at most the whole
// screen): the bytes a smaller picture puts on it.
// Writes the microseconds of the copies alone to C:\TIMER.TXT.
#include "dos/console.h"
#include "dos/farptr.h"
#include "dos/file.h"
#include "dos/format.h"
#include "dos/io.h"
#include "dos/process.h"
#include "dos/regs.h"
#include "dos/stopwatch.h"
#include "dos/str.h"

namespace {

void set_mode(u16 ax, u16 bx = 0) {
    Regs r;
    r.ax = ax;
    r.bx = bx;
    int10(r);
}

void vesa_bank(u16 b) {
    Regs r;
    r.ax = 0x4F05;
    r.bx = 0;
    r.dx = b;  // window granularity is 64 KB on the emulated cards
    int10(r);
}

void tseng_bank(u16 b) { outb(Port{0x3CD}, u8(b << 4 | b)); }

// Copies total bytes from src into A000h, bank by bank.
void blit(u16 src, u32 total, void (*bank)(u16)) {
    for (u16 b = 0; total; ++b) {
        u32 n = total > 0x10000 ? 0x10000 : total;
        if (bank) bank(b);
        if (n == 0x10000) {
            far_copy(Far{SEG_VGA, 0}, Far{src, 0}, 0x8000);
            far_copy(Far{SEG_VGA, 0x8000}, Far{src, 0x8000}, 0x8000);
        } else {
            far_copy(Far{SEG_VGA, 0}, Far{src, 0}, u16(n));
        }
        total -= n;
    }
}

bool has(const char* s, const char* word) {
    for (; *s; ++s) {
        u16 i = 0;
        while (word[i] && to_upper(s[i]) == word[i]) ++i;
        if (!word[i]) return true;
    }
    return false;
}

// The first decimal number in the tail, or 0.
u32 number(const char* s) {
    while (*s && (*s < '0' || *s > '9')) ++s;
    u32 n = 0;
    while (*s >= '0' && *s <= '9') n = n * 10 + u32(*s++ - '0');
    return n;
}

}  // namespace

int main() {
    char tail[128];
    dos::cmd_tail(tail);
    u16 src = dos::mem_alloc(0x1000);
    if (!src) return 1;
    for (u16 i = 0; i < 0x8000; ++i) pokew(Far{src, u16(i * 2)}, u16(i * 0x0101 + i / 320));
    u32 total = 64000;
    void (*bank)(u16) = nullptr;
    if (has(tail, "VESA")) {
        set_mode(0x4F02, 0x101), total = 307200, bank = vesa_bank;
    } else if (has(tail, "TSENG")) {
        set_mode(0x002E), total = 307200, bank = tseng_bank;
    } else {
        set_mode(0x0013);
    }
    u32 asked = number(tail);
    if (asked && asked < total) total = asked;
    stopwatch_start();
    blit(src, total, bank);
    u32 us = stopwatch_us();
    stopwatch_stop();
    con::text_mode();
    char line[40];
    u16 len = snformat(line, sizeof line, "%lu\r\n", us);
    dos::write_or_none("C:\\TIMER.TXT", line, len);
    dos::mem_free(src);
    return 0;
}
