// VECS: appends to C:\VECS.TXT one line with the vectors a program may hook
// (1Bh, 1Ch, 23h, 24h), the mouse driver's event handler and mask, the BREAK
// setting and the video mode, so a test can compare them before and after.
#include "dos/file.h"
#include "dos/farptr.h"
#include "dos/format.h"
#include "dos/regs.h"
#include "dos/vector.h"

int main() {
    char line[96];
    u16 n = 0;
    static const u8 hooked[] = {0x1B, 0x1C, 0x23, 0x24};
    for (u8 v : hooked) {
        Far f = get_vector(v);
        n += snformat(line + n, u16(sizeof line - n), "%02X=%04X:%04X ", v, f.seg, f.off);
    }
    Far m{0, 0};
    u16 mask = 0;
    Far v33 = get_vector(0x33);
    if (v33.seg || v33.off) {
        Regs r;
        r.ax = 0x0014;  // swap in an empty handler, read the old one, put it back
        int33(r);
        m = Far{r.es, r.dx};
        mask = r.cx;
        Regs b;
        b.ax = 0x0014;
        b.cx = mask;
        b.es = m.seg;
        b.dx = m.off;
        if (m.seg) int33(b);
    }
    Regs k;
    k.ax = 0x3300;
    int21(k);
    // A handler counts only with a mask: a reset driver keeps a stale address.
    if (!mask) m = Far{0, 0};
    n += snformat(line + n, u16(sizeof line - n), "M=%04X:%04X/%04X BRK=%u MODE=%02X\r\n", m.seg, m.off,
                  mask, k.dl, peekb(Far{SEG_BIOS, 0x49}));
    return dos::append_file("C:\\VECS.TXT", line, n) ? 1 : 0;
}
