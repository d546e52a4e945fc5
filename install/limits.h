// How long each path the installer asks for may be, from the rooms of the fields it goes into.
#pragma once
#include "dos/types.h"
#include "install/files.h"
#include "product/fields.h"
#include "product/krxres.h"

namespace inst {

constexpr u16 slen(const char* s) { return *s ? u16(1 + slen(s + 1)) : 0; }
constexpr u16 min16(u16 a, u16 b) { return a < b ? a : b; }
// Characters a directory may have so that dir + tail and its NUL fit room.
constexpr u16 fits(u16 room, const char* tail) { return u16(room - 1 - slen(tail)); }

constexpr char PROGMAN_NAME[] = "\\PROGMAN.INI";
constexpr char STARTMENU[] = "\\STARTM~1\\PROGRAMS";  // KRX95.PIF goes in there
using product::CFG_NAME;
constexpr u16 DIR_SLOT = 38;   // a directory text of the path screens and its NUL
constexpr u16 PATH_SLOT = 80;  // the path buffers built from a directory

// The longest target path: every targ slot, every resident program field, the
// two target paths in GLANCE.OVL and the two in the PIF files must hold it.
constexpr u16 max_target() {
    u16 m = 0xFFFF;
    for (u8 i = 0; i < NFILES; ++i) m = min16(m, fits(TARG_SLOT, targname[i]));
    for (u8 k = 0; k < 7; ++k) m = min16(m, fits(krxres::KRX4G_FIELDS[k].room, targname[KRX4G_FIELD_FILE[k]]));
    m = min16(m, fits(krxres::GLANCE_FIELDS[0].room, krxres::GLANCE_SCR_NAME));
    m = min16(m, fits(krxres::GLANCE_FIELDS[5].room, krxres::GLANCE_TMP_NAME));
    m = min16(m, fits(krxres::PIF_PROGRAM.room, targname[F_KRX95]));
    m = min16(m, fits(krxres::PIF_ICON.room, targname[F_ICO]));
    return m;
}
// The font directory takes a backslash and the longest font file name.
constexpr u16 max_font_dir() {
    u16 m = 0xFFFF;
    for (u8 k = 0; k < 4; ++k) m = min16(m, u16(fits(krxres::GLANCE_FIELDS[1 + k].room, krxres::FONT_FILES[k]) - 1));
    return m;
}
// PROGMAN.INI's path is held in a directory-sized buffer.
constexpr u16 max_win31_dir() { return fits(DIR_SLOT, PROGMAN_NAME); }
constexpr u16 max_win95_dir() {
    return min16(min16(fits(krxres::KRX95_FIELDS[0].room, krxres::NOTEPAD_NAME),
                       fits(krxres::KRX95_FIELDS[1].room, krxres::EXPLORER_NAME)),
                 u16(fits(PATH_SLOT, STARTMENU) - slen(targname[F_PIF95])));
}
constexpr u16 MAX_TARGET = max_target();
constexpr u16 MAX_FONT_DIR = max_font_dir();
constexpr u16 MAX_WIN31_DIR = max_win31_dir();
constexpr u16 MAX_WIN95_DIR = max_win95_dir();

}  // namespace inst
