// What mkboot says and writes, kept apart from DOS so the host tests can check
// every byte: the banner, the framed messages, the copy commands and the texts
// of the floppy's config.sys and autoexec.bat.
#pragma once
#include "dos/file.h"
#include "dos/format.h"
#include "dos/types.h"

namespace boot {

constexpr u8 SCAN_C = 0x2E;  // the C key, whatever the shift state
constexpr u8 CTRL_C = 0x03;
// True for the key (INT 16h AH=00h: scan code high, character low) that
// confirms the format: "c", "C", and C with Alt.  Ctrl-C shares the C key's
// scan code but is the user's way of saying stop, so it answers no, as does
// Ctrl-Break (which the BIOS hands over as 0000h).
constexpr bool confirmed(u16 bios_key) { return (bios_key >> 8) == SCAN_C && u8(bios_key) != CTRL_C; }

constexpr const char NL[] = "\r\n";
constexpr const char FORMAT_CMD[] = "format a:/q/s/v:krxboot";
// In A:'s root whatever A:'s current directory, hidden and system files and
// directories included: the product disk's files are there.
constexpr const char PRODUCT_FILES[] = "a:\\krx*.*";
constexpr u8 ANY_ENTRY = 0x16;  // hidden, system, directory (read-only always counts)
constexpr const char PROMPT[] = "Drive A will be FORMAT!! press [C] to continue...";
constexpr const char WARNING[] =
    "\a\r\nWARNING!! I find KRX*.* in A:, this disk maybe is KRX DISK, please remove it!!\r\n";
constexpr const char CANT_FORMAT[] = "\aCan't run FORMAT.COM, program stop!!\r\n\r\n";
constexpr const char NOT_FORMATTED[] = "\aDrive A was not formatted, program stop!!\r\n\r\n";
constexpr const char READY[] = "\r\nThe boot disk is ready.";
constexpr const char NOT_READY[] = "\a\r\nThe boot disk is NOT ready!!";
constexpr const char END[] = "\r\n--- END ---";

// What shows that FORMAT did its work, on every DOS: it empties the disk, so
// a file put there before it is gone afterwards.  (The volume label cannot
// tell: some DOS never show a floppy's, some keep showing the one they read
// before the disk was written through the BIOS.)
constexpr const char MARKER[] = "a:\\MKBOOT.$$$";
constexpr const char ROOT_SEARCH[] = "a:\\*.*";
// After FORMAT, from what A: shows once DOS has read it afresh: with a marker
// put there before (marked), its look-up must find no such file; without one
// (a disk DOS could not write, or not read at all), the disk must now be
// read: a search of its root finds a file or none, with no disk error.
constexpr bool formatted(bool marked, int marker_lookup, int root_search) {
    return marked ? marker_lookup == dos::E_NOFILE
                  : root_search == 0 || root_search == dos::E_NOFILE || root_search == dos::E_NOMORE;
}

// The copy command is built in a buffer as large as the command interpreter's
// tail can carry after " /c " (126 characters), so every path the search can
// give fits; a longer source is refused rather than cut.
constexpr u16 CMD_SIZE = 126 - 4 + 1;
// "copy " + src + " a:" into cmd (size bytes); false, with cmd left empty,
// when it does not fit.
bool copy_cmd(char* cmd, u16 size, const char* src);

// What goes to A: besides the system: the interpreter from C: and the two
// drivers from the search path.
struct Source {
    const char* target;   // in A:'s root; the name in it is what the messages show
    const char* find;     // looked up on C: (on_c) or along the search path
    bool on_c;
    const char* copy;     // the copy source when on_c; otherwise the path found
    const char* missing;  // the framed message when it is not there
    const char* name() const { return target + 3; }
};
extern const Source SOURCES[3];

struct BootFile {
    const char* path;
    const char* text;  // lines ending in CR LF
};
extern const BootFile BOOT_FILES[2];

// Step 1's screen: a line break, the three banner lines, a blank line and the
// prompt without a line break.
void intro(Sink& out);
// The bell, a line break, the message between shading characters, two breaks.
void framed(Sink& out, const char* msg);

}  // namespace boot
