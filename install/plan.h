// What the installer writes, worked out without DOS: the full target paths, the
// strings of every path field and the longest directories whose paths fit them.
#pragma once
#include <stdarg.h>
#include "dos/types.h"
#include "install/files.h"
#include "product/fields.h"
#include "product/krxbat.h"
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

// Full target paths: the target path followed by each installed name.  False
// (and nothing built) when the target path is longer than MAX_TARGET.
bool build_targ(const char* target, char targ[NFILES][TARG_SLOT]);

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

// Why a typed directory cannot be used.  A directory is given with its drive
// and from the root ("C:\KRX"); the root alone ("C:") only where root_ok.
enum DirFault : u8 { DIR_OK, DIR_DRIVE, DIR_ROOT, DIR_WILD, DIR_NAME, DIR_LONG, DIR_OWN, DIR_FILE };
// Drops one trailing backslash: "C:\KRX\" -> "C:\KRX", "C:\" -> "C:".
void drop_slash(char* dir);
// The rules that need no disk: drive, root, wildcards, the characters DOS
// takes in a name (and none that a batch file would expand), "." and ".." and
// empty names, at most limit characters.
DirFault check_dir(const char* dir, u16 limit, bool root_ok);

// The temporary path in KRX.BAT's text (product/krxbat.h).
using product::set_temp;

// Looks for one whole line, without regard to case, in a text fed byte by
// byte; a Ctrl-Z ends the text.
struct LineFinder {
    const char* want;
    u16 len;
    u16 at = 0;
    bool live = true, found = false, ended = false;
    LineFinder(const char* w, u16 n) : want(w), len(n) {}
    void put(char c);
    bool end() { put('\n'); return found; }
};

// One copy moves length bytes in blocks of 55,000: each block read whole and
// written whole; the final block (0 to 55,000 bytes) may be completed first.
constexpr u16 BLOCK = 55000;
struct BlockMover {
    int (*read)(BlockMover* self, u16 n);     // into the block: count read or a negative error
    bool (*finish)(BlockMover* self, u16 n);  // the final block, before it is written; may be null
    int (*write)(BlockMover* self, u16 n);    // from the block: count written or a negative error
};
enum MoveFault : u8 { MOVED, READ_SHORT, READ_ERROR, NO_FIELDS, WRITE_SHORT, WRITE_ERROR };
struct MoveResult {
    MoveFault fault;
    int err;  // the DOS error of READ_ERROR and WRITE_ERROR
};
// Stops at the first fault: nothing more is read or written after it.
MoveResult move_blocks(BlockMover& m, u32 length);

// The directory part of a full path name: without its last backslash and the
// name after it ("C:\ET3\STDFONT.15" -> "C:\ET3").  False when it does not fit.
bool dir_of(const char* full, char* out, u16 size);

// The installer's texts with their paths and numbers filled in: %s takes a
// string, %u a number below 65,536, %% stands for %, and that is all they
// need.  Cut to size-1 characters (size is at least 1) and terminated; the
// length written.
u16 vfill(char* out, u16 size, const char* fmt, va_list ap);
u16 fill(char* out, u16 size, const char* fmt, ...);

// Whether the first argument of a command tail begins with "!".
bool skip_logos(const char* tail);

}  // namespace inst
