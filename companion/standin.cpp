// Stand-in for the resident tool and its companion programs, so that an
// installation can be followed to its end: it says which program it stands in
// for, the command line it was started with and the path fields of its own file.
#include "dos/file.h"
#include "dos/format.h"
#include "dos/paths.h"
#include "dos/process.h"
#include "dos/str.h"
#include "setup/krxres.h"

namespace {

void out_put(Sink*, char c) {
    if (c == '\n') dos::write(1, "\r", 1);
    dos::write(1, &c, 1);
}

void say(const char* fmt, ...) {
    Sink s{out_put};
    va_list ap;
    va_start(ap, fmt);
    vformat(s, fmt, ap);
    va_end(ap);
}

bool named(const char* path, const char* name) {
    const char* base = path + paths::dir_len(path);
    for (; *base && *name; ++base, ++name)
        if (to_upper(*base) != *name) return false;
    return !*base && !*name;
}

void show_fields(const char* self, const krxres::Field* f, u8 n) {
    dos::File file(dos::open(self, dos::READ));
    if (!file) return say("cannot read %s: %s\n", self, dos::error_text(file.error()));
    for (u8 k = 0; k < n; ++k) {
        char field[82] = {};
        u16 room = f[k].room < sizeof field - 1 ? f[k].room : sizeof field - 1;
        if (dos::seek(file.handle(), f[k].pos, dos::FROM_START) != f[k].pos ||
            dos::read(file.handle(), field, room) < 0)
            field[0] = 0;
        say("%u %s: %s\n", f[k].pos, f[k].what, field);
    }
}

}  // namespace

int main() {
    char self[80], tail[128];
    if (!dos::prog_path(self, sizeof self)) str_copy(self, "?", sizeof self);
    dos::cmd_tail(tail);
    say("%s stand-in, started with:%s\n", self + paths::dir_len(self), tail);
    if (named(self, "KRX4G.COM")) show_fields(self, krxres::KRX4G_FIELDS, 7);
    if (named(self, "KRX95.COM")) show_fields(self, krxres::KRX95_FIELDS, 2);
    return 0;
}
