// The strings of the installed files' path fields and where they are written.
#pragma once
#include "dos/types.h"
#include "install/files.h"
#include "install/limits.h"
#include "product/krxres.h"

namespace inst {

// Where the path fields go: into a copy block or a file opened for update.
struct FieldWriter {
    bool (*put)(FieldWriter* self, u16 pos, const char* s, u16 n);  // n includes the NUL
};
// Writes s and its NUL at the field; refuses (writes nothing) what does not fit.
bool put_field(FieldWriter& w, const krxres::Field& f, const char* s);

// The seven fields of KRX4G.COM from the target paths; stops at the first fault.
bool put_krx4g_fields(FieldWriter& w, const char targ[NFILES][TARG_SLOT]);

// The six strings of GLANCE.OVL, in the order of krxres::GLANCE_FIELDS.
bool glance_strings(const char* target, const char* font_dir, char out[6][DIR_SLOT]);
// The two strings of KRX95.COM.
bool krx95_strings(const char* win95_dir, char out[2][49]);

// The least length of an entry's source: the files that receive path fields
// at fixed positions must hold those fields whole (the resident program's are
// checked in its final block).
constexpr u16 field_end(const krxres::Field& f) { return u16(f.pos + f.room); }
constexpr u16 need_len(u8 entry) {
    return entry == F_KRX95    ? krxres::KRX95_END
           : entry == F_GLANCE ? krxres::GLANCE_END
           : entry == F_PIF31  ? field_end(krxres::PIF_PROGRAM)
           : entry == F_PIF95  ? field_end(krxres::PIF_ICON)
                               : 0;
}

}  // namespace inst
