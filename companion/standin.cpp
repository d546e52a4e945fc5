// Stand-in for the resident tool and its companion programs, so that an
// installation can be followed to its end: it says which program it stands in
// for, the command line it was started with and the path fields of its own file.
#include "dos/file.h"
#include "dos/format.h"
#include "dos/paths.h"
#include "dos/process.h"
#include "dos/str.h"
#include "product/krxres.h"

namespace {

bool named(const char* path, const char* name) {
    const char* base = path + paths::dir_len(path);
    for (; *base && *name; ++base, ++name)
        if (to_upper(*base) != *name) return false;
    return !*base && !*name;
}

void show_fields(const char* self, const krxres::Field* f, u8 n) {
    dos::File file(dos::open(self, dos::READ));
    if (!file) return dos::print("cannot read %s: %s\n", self, dos::error_text(file.error()));
    for (u8 k = 0; k < n; ++k) {
        char field[82];
        u16 room = f[k].room < sizeof field - 1 ? f[k].room : sizeof field - 1;
        int got = dos::seek(file.handle(), f[k].pos, dos::FROM_START) == f[k].pos
                      ? dos::read(file.handle(), field, room) : 0;
        field[got > 0 ? got : 0] = 0;
        dos::print("%u %s: %s\n", f[k].pos, f[k].what, field);
    }
}

}  // namespace

int main() {
    char self[80], tail[128];
    if (!dos::prog_path(self, sizeof self)) str_copy(self, "?", sizeof self);
    dos::cmd_tail(tail);
    dos::print("%s stand-in, started with:%s\n", self + paths::dir_len(self), tail);
    if (named(self, "KRX4G.COM")) show_fields(self, krxres::KRX4G_FIELDS, 7);
    if (named(self, "KRX95.COM")) show_fields(self, krxres::KRX95_FIELDS, 2);
    return 0;
}
