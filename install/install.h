// What the installer's files share: where the installer runs from, and the
// screen's helpers (install/ui.cpp).
#pragma once
#include "dos/types.h"

namespace inst {

// The installer's own directory without its last backslash ("A:", "C:\DISK"):
// the sources lie beside the installer, whatever the current drive.  Empty
// when DOS does not say (the root of the current drive, then).
extern char src_dir[128];
// Its drive letter when that is a floppy or CD, which no target may be on.
extern char own_drive;

constexpr u8 WHITE_BLUE = 0x1F, YELLOW_BLUE = 0x1E, RED_BLUE = 0x1C, WHITE_BLACK = 0x0F;

// Every screen starts with the script redrawn in white on blue.
void menu();
// A formatted text at a 1-based column and row, kept inside the "Action" box;
// the column it was written at.
u8 text(u8 col, u8 row, u8 attr, const char* fmt, ...);
// The bell before an error message.
void bell();
// The next key, echoed.
u8 key_echo();

// Where the lines of a copy fault start: column 25, or left of it for a long name.
extern u8 fault_col;
// After a failure that the screen shows: says which key goes on, and waits.
void fail_key(const char* then);
// Below the input line, as the path screens report a file they cannot use.
void below(const char* fmt, const char* path);

// A fixed text of a screen, drawn as text() draws it; a %u in it stands for
// the number screen() is given.
struct __attribute__((packed)) Text {  // 7 bytes, the tables' entries back to back
    u8 col, row, attr;
    const char* s;
};
template <u8 N> constexpr u8 count(const Text (&)[N]) { return N; }
// A screen of its own: the script redrawn, then its n fixed texts.
void screen(const Text* t, u8 n, u16 number = 0);

// One path screen: its own texts (which may name the limit with %u), the word
// for its path in a refusal, the longest path its fields take, how many own
// texts it shows, the input field's width.  The target is below a root and
// not on the removable disk the installer runs from.
struct __attribute__((packed)) PathScreen {
    const Text* own;
    const char* what;
    u16 limit;
    u8 n_own, width;
    bool target;
};
// Asks until the typed directory, or the default on Enter, passes the rules;
// a refusal gives its reason in one line and asks again.  The directory goes
// into out, which holds limit characters and the NUL.
void ask(const PathScreen& p, const char* dflt, char* out);

}  // namespace inst
