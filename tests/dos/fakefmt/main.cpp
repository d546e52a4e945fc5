// A stand-in for the system's disk formatter, for the boot disk tests: the
// emulator has none.  It appends the command tail it was given as one line to
// C:\FORMAT.LOG, says so on standard output and, as a formatter does, empties
// A:'s root of its files and gives drive A: the volume label that "/v:" names
// (directories stay: it writes no sectors of its own).  The files that
// FAKEKEEP names (a pattern such as FILLER.DAT or E*.DAT) stay as well, for a
// disk that is full after its format.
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

// A file name against a pattern of one or more "*" (any run), no case.
bool matches(const char* p, const char* s) {
    if (*p == '*') return matches(p + 1, s) || (*s && matches(p, s + 1));
    if (!*p) return !*s;
    return to_upper(*p) == to_upper(*s) && matches(p + 1, s + 1);
}

// Every file of A:'s root goes, hidden, system and read-only ones too, but
// for those that keep matches.
void empty_root(const char* keep) {
    dos::FindData fd;
    char path[3 + sizeof fd.name] = "a:\\";
    for (int r = dos::find_first("a:\\*.*", 0x07, fd); r == 0; r = dos::find_next(fd)) {
        if (*keep && matches(keep, fd.name)) continue;
        strcpy(path + 3, fd.name);
        Regs a;
        a.ax = 0x4301;  // attributes cleared, so that it can be removed
        a.cx = 0;
        a.dx = u16(u32(path));
        int21(a);
        dos::remove(path);
    }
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
    char keep[16];
    if (dos::env_get("FAKEKEEP", keep, sizeof keep) < 0) keep[0] = 0;
    empty_root(keep);
    char label[16];
    if (label_path(tail, label) && !make_label(label)) {
        dos::say("Cannot write the volume label.\r\n");
        return 4;
    }
    return 0;
}
