// VEC1C: appends the INT 1Ch vector as "SSSS:OOOO" and a line end to
// C:\VEC1C.TXT, so a test can compare it before and after another program.
#include "dos/file.h"
#include "dos/format.h"
#include "dos/vector.h"

int main() {
    Far v = get_vector(0x1C);
    char line[16];
    u16 n = snformat(line, sizeof line, "%04X:%04X\r\n", v.seg, v.off);
    int h = dos::open("C:\\VEC1C.TXT", dos::WRITE);
    if (h < 0) h = dos::create("C:\\VEC1C.TXT");
    if (h < 0) return 1;
    dos::seek(h, 0, dos::FROM_END);
    int r = dos::write_all(h, line, n);
    dos::close(h);
    return r < 0 ? 1 : 0;
}
