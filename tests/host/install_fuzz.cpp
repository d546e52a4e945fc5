// Typed paths of any length and content through the path building and the
// field writes: nothing may land outside its field.
#include <cstring>
#include <string>
#include "install/blocks.h"
#include "install/dirs.h"
#include "install/fields.h"
#include "install/target.h"
#include "install/text.h"
#include "product/krxbat.h"

namespace {

struct Checked : inst::FieldWriter {
    unsigned char bytes[16000];
    static bool put_at(FieldWriter*, u16 pos, const char* s, u16 n) {
        // Every write must stay inside one of the fields the resident tool has.
        bool inside = false;
        for (auto& f : krxres::KRX4G_FIELDS) inside |= pos == f.pos && n <= f.room;
        if (!inside) __builtin_trap();
        if (strlen(s) + 1 != n) __builtin_trap();
        return true;
    }
    Checked() : FieldWriter{put_at} {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string typed((const char*)data, size);
    typed = typed.substr(0, typed.find('\0'));
    char targ[inst::NFILES][inst::TARG_SLOT];
    if (inst::build_targ(typed.c_str(), targ)) {
        if (typed.size() > inst::MAX_TARGET) __builtin_trap();
        Checked w;
        if (!inst::put_krx4g_fields(w, targ)) __builtin_trap();  // what is accepted fits
    }
    char g[6][inst::DIR_SLOT];
    bool fits = inst::glance_strings("C:\\KRX", typed.c_str(), g);
    if ((typed.size() <= inst::MAX_FONT_DIR) != fits) __builtin_trap();
    char k[2][49];
    if ((typed.size() <= inst::MAX_WIN95_DIR) != inst::krx95_strings(typed.c_str(), k)) __builtin_trap();
    // A directory the rules take has its drive, its root and no wildcard or
    // "%" left in it, and fits its limit.
    char dir[64];
    if (typed.size() < sizeof dir) {
        strcpy(dir, typed.c_str());
        inst::drop_slash(dir);
        if (inst::check_dir(dir, inst::MAX_TARGET, false) == inst::DIR_OK &&
            (strlen(dir) > inst::MAX_TARGET || dir[1] != ':' || dir[2] != '\\' || strpbrk(dir, "*?% ")))
            __builtin_trap();
    }
    inst::LineFinder lf(typed.c_str(), u16(typed.size()));
    for (char c : typed) lf.put(c);
    lf.end();
    char d[inst::DIR_SLOT];
    inst::dir_of(typed.c_str(), d, sizeof d);
    inst::skip_logos(typed.c_str());
    return 0;
}
