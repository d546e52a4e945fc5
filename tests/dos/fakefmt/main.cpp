// A stand-in for the system's disk formatter, for the boot disk tests: the
// emulator has none.  It formats nothing; it appends the command tail it was
// given as one line to C:\FORMAT.LOG, says so on standard output and, as a
// formatter does, gives drive A: the volume label that "/v:" names (an entry
// in A:'s root; what was on the disk stays).
// With FAKEFMT=fail in the environment it fails as a formatter can: it says
// so, labels nothing and ends with exit code 4.
#include "dos/file.h"
#include "dos/format.h"
#include "dos/process.h"
#include "dos/regs.h"
#include "dos/str.h"

namespace {

// "a:\NAME" for the label that "/v:name" in the tail asks for; false without one.
bool label_path(const char* tail, char* out) {
    const char* v = tail;
    while (*v && !(v[0] == '/' && to_lower(v[1]) == 'v' && v[2] == ':')) ++v;
    if (!*v) return false;
    v += 3;
    strcpy(out, "a:\\");
    u16 n = 3;
    for (; *v && *v != '/' && *v != ' ' && n < 3 + 11; ++v) out[n++] = to_upper(*v);
    out[n] = 0;
    return n > 3;
}

// True when the label is there afterwards.  The create's own result is not
// taken: DOSBox writes the entry and still reports a failure (it looks the new
// name up as a file).
bool make_label(const char* path) {
    Regs r;
    r.ah = 0x3C;  // create, with the volume label attribute
    r.cx = 0x08;
    r.dx = u16(u32(path));
    int21(r);
    if (!r.cf()) dos::close(r.ax);
    dos::FindData fd;
    return dos::find_first("a:\\*.*", 0x08, fd) == 0 && !strcmp(fd.name, path + 3);
}

}  // namespace

int main() {
    char tail[128];
    dos::cmd_tail(tail);
    char line[130];
    snformat(line, sizeof line, "%s\r\n", tail);
    if (dos::append_file("C:\\FORMAT.LOG", line, u16(strlen(line)))) return 2;
    dos::say("FORMAT stand-in:");
    dos::say(tail);
    dos::say("\r\n");
    char mode[8];
    if (dos::env_get("FAKEFMT", mode, sizeof mode) > 0 && !strcmp(mode, "fail")) {
        dos::say("Format terminated.\r\n");
        return 4;
    }
    char label[16];
    if (label_path(tail, label) && !make_label(label)) {
        dos::say("Cannot write the volume label.\r\n");
        return 4;
    }
    return 0;
}
