// Stand-in for the DOS files a boot disk takes, COMMAND.COM and MOUSE.COM (one
// program under both names), so that mkboot can be tried where there are
// none: it says which file it stands for and what to put there instead.
#include "dos/file.h"
#include "dos/format.h"
#include "dos/paths.h"
#include "dos/process.h"
#include "dos/str.h"

namespace {

struct Role {
    const char* name;
    const char* what;
};
constexpr Role ROLES[] = {
    {"COMMAND.COM", "the command interpreter"},
    {"MOUSE.COM", "the mouse driver (no driver is loaded)"},
};

bool named(const char* base, const char* name) {
    for (; *base && *name; ++base, ++name)
        if (to_upper(*base) != *name) return false;
    return !*base && !*name;
}

}  // namespace

int main() {
    char self[80] = "?";
    dos::prog_path(self, sizeof self);
    const char* base = self + paths::dir_len(self);
    const char* what = "a DOS file";
    for (const Role& r : ROLES)
        if (named(base, r.name)) what = r.what;
    dos::print("%s: a stand-in of the Korvex suite for %s.\n"
               "A boot disk for a real PC needs your DOS's own %s.\n",
               base, what, base);
    return 0;
}
