// A stand-in for the system's disk formatter, for the boot disk tests: the
// emulator has none.  It formats nothing; it appends the command tail it was
// given as one line to C:\FORMAT.LOG and says so on standard output.
#include "dos/file.h"
#include "dos/process.h"
#include "dos/str.h"

int main() {
    char tail[128];
    dos::cmd_tail(tail);
    int h = dos::open("C:\\FORMAT.LOG", dos::WRITE);
    if (h < 0) h = dos::create("C:\\FORMAT.LOG");
    if (h < 0) return 2;
    dos::seek(h, 0, dos::FROM_END);
    dos::write_all(h, tail, u16(strlen(tail)));
    dos::write_all(h, "\r\n", 2);
    dos::close(h);
    const char said[] = "FORMAT stand-in:";
    dos::write(1, said, sizeof said - 1);
    dos::write(1, tail, u16(strlen(tail)));
    dos::write(1, "\r\n", 2);
    return 0;
}
