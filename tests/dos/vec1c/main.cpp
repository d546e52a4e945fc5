// VEC1C: appends the INT 1Ch vector as "SSSS:OOOO" and a line end to
// C:\VEC1C.TXT, so a test can compare it before and after another program.
#include "dos/file.h"
#include "dos/format.h"
#include "dos/vector.h"

int main() {
    Far v = get_vector(0x1C);
    char line[16];
    u16 n = snformat(line, sizeof line, "%04X:%04X\r\n", v.seg, v.off);
    return dos::append_file("C:\\VEC1C.TXT", line, n) ? 1 : 0;
}
