// Path field strings built and written where they belong.
#include "install/fields.h"
#include "dos/str.h"

namespace inst {

bool put_field(FieldWriter& w, const krxres::Field& f, const char* s) {
    // The NUL counts: a 12-character path needs a field with room for 13.
    u16 n = u16(strlen(s) + 1);
    return n <= f.room && w.put(&w, f.pos, s, n);
}

bool put_krx4g_fields(FieldWriter& w, const char targ[NFILES][TARG_SLOT]) {
    // Fields put before a failing one stay in the block, but move_blocks then returns NO_FIELDS
    // without writing that block.
    for (u8 k = 0; k < 7; ++k)
        if (!put_field(w, krxres::KRX4G_FIELDS[k], targ[KRX4G_FIELD_FILE[k]])) return false;
    return true;
}

namespace {
bool join2(char* out, u16 size, const char* a, const char* b, const char* c = "") {
    return str_copy(out, a, size) && str_append(out, b, size) && str_append(out, c, size);
}
}  // namespace

bool glance_strings(const char* target, const char* font_dir, char out[6][DIR_SLOT]) {
    bool ok = join2(out[0], DIR_SLOT, target, krxres::GLANCE_SCR_NAME);
    // The join stands before ok, so one string that does not fit cannot skip the later ones: p15
    // uses all six without checking the result.
    for (u8 k = 0; k < 4; ++k) ok = join2(out[1 + k], DIR_SLOT, font_dir, "\\", krxres::FONT_FILES[k]) && ok;
    return join2(out[5], DIR_SLOT, target, krxres::GLANCE_TMP_NAME) && ok;
}

bool krx95_strings(const char* win95_dir, char out[2][49]) {
    bool ok = join2(out[0], 49, win95_dir, krxres::NOTEPAD_NAME);
    // Joined even after a failed first string, since w95 ignores the result too.
    return join2(out[1], 49, win95_dir, krxres::EXPLORER_NAME) && ok;
}

}  // namespace inst
