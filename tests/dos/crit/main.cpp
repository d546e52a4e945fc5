// CRIT: raises INT 24h as DOS would for a few critical errors, with the break
// layer installed, and writes to C:\CRIT.TXT what its handler answered and the
// text the program's own error path then shows.
#include "dos/breaks.h"
#include "dos/file.h"
#include "dos/format.h"

extern "C" u8 crit_error;

namespace {

// AH: what DOS allows (08h fail, 10h retry, 20h ignore) and the access; DI's
// low byte: the device's error.
struct Case {
    u8 ah;
    u16 di;
};
constexpr Case CASES[] = {
    {0x39, 0x0000},  // write-protected, on a write; fail, retry, ignore allowed
    {0x3A, 0x0002},  // drive not ready
    {0x29, 0x000C},  // general failure, fail and ignore allowed
    {0x20, 0x0002},  // only ignore allowed (DOS 3.0's handlers know no fail)
    {0x10, 0x0002},  // only retry allowed: failed all the same, never retried
};

u8 raise(const Case& c) {
    u16 ax = u16(c.ah << 8);
    asm volatile("int $0x24" : "+a"(ax) : "D"(c.di) : "cc", "memory");
    return u8(ax);
}

}  // namespace

int main() {
    brk::install(nullptr);
    char out[256];
    u16 n = 0;
    for (const Case& c : CASES) {
        u8 al = raise(c);
        n += snformat(out + n, u16(sizeof out - n), "AH=%02X DI=%04X AL=%u %s\r\n", c.ah, c.di, al,
                      dos::error_text(-int(crit_error)));
    }
    return dos::write_or_none("C:\\CRIT.TXT", out, n) ? 1 : 0;
}
