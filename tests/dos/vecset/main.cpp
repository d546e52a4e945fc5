// VECSET nn [ssss:oooo]: prints interrupt vector nn (hex) as "nn=SSSS:OOOO bb",
// bb the first byte it points at, then sets it to ssss:oooo when one is given.
// Tests use it to leave a machine as a program that cleared a vector left it.
#include "dos/farptr.h"
#include "dos/file.h"
#include "dos/format.h"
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
    u16 seg = hex(p);
    if (*p++ != ':') return 1;
    set_vector(n, Far{seg, hex(p)});
    return 0;
}
