// What mkboot says and writes, kept apart from DOS so the host tests can check
// every byte: the banner, the framed messages, the copy commands and the texts
// of the floppy's config.sys and autoexec.bat.
#pragma once
#include "dos/format.h"
#include "dos/types.h"

namespace boot {

constexpr u8 SCAN_C = 0x2E;  // the C key, whatever the shift state
// True for the key (INT 16h AH=00h: scan code high, character low) that
// confirms the format: "c", "C", and C with Ctrl or Alt.
constexpr bool confirmed(u16 bios_key) { return (bios_key >> 8) == SCAN_C; }

constexpr const char NL[] = "\r\n";
constexpr const char FORMAT_CMD[] = "format a:/q/s/v:krxboot";
constexpr const char PRODUCT_FILES[] = "a:krx*.*";
constexpr const char PROMPT[] = "Drive A will be FORMAT!! press [C] to continue...";
constexpr const char WARNING[] =
    "\a\r\nWARNING!! I find KRX*.* in A:, this disk maybe is KRX DISK, please remove it!!\r\n";
constexpr const char CANT_FORMAT[] = "\aCan't run FORMAT.COM, program stop!!\r\n\r\n";
constexpr const char END[] = "\r\n--- END ---";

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
    const char* name;     // shown in "Copy NAME ... "
    const char* find;     // looked up on C: (on_c) or along the search path
    bool on_c;
    const char* copy;     // the copy source when on_c; otherwise the path found
    const char* missing;  // the framed message when it is not there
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
