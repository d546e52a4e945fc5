// VECSET nn [ssss:oooo | IRET]: prints interrupt vector nn (hex) as
// "nn=SSSS:OOOO bb", bb the first byte it points at, then sets it to ssss:oooo,
// or to the first IRET instruction in the BIOS (segment F000h).  Tests use it to
// leave a machine as a program that cleared or parked a vector left it.
#include "dos/farptr.h"
#include "dos/file.h"
#include "dos/format.h"
#include "dos/io.h"
#include "dos/process.h"
#include "dos/vector.h"

namespace {
int hexval(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}
// Hex digits from p; p is left after them.
u16 hex(const char*& p) {
    u16 v = 0;
    for (int d; (d = hexval(*p)) >= 0; ++p) v = u16(v * 16 + d);
    return v;
}
// Straight into the vector table: set_vector's DS of 0 would mean this
// program's own segment.
void set(u8 n, Far v) {
    cli();
    pokew(Far{0, u16(n * 4)}, v.off);
    pokew(Far{0, u16(n * 4 + 2)}, v.seg);
    sti();
}

}  // namespace

int main() {
    char tail[128];
    dos::cmd_tail(tail);
    const char* p = tail;
    while (*p == ' ') ++p;
    u8 n = u8(hex(p));
    Far v = get_vector(n);
    char line[32];
    u16 len = snformat(line, sizeof line, "%02X=%04X:%04X %02X\r\n", n, v.seg, v.off, peekb(v));
    dos::write_all(1, line, len);
    while (*p == ' ') ++p;
    if (!*p) return 0;
    if (*p == 'I') {
        u16 off = 0;
        while (peekb(Far{0xF000, off}) != 0xCF)
            if (!++off) return 1;
        set(n, Far{0xF000, off});
        return 0;
    }
    u16 seg = hex(p);
    if (*p++ != ':') return 1;
    set(n, Far{seg, hex(p)});
    return 0;
}
