// The texts of mkboot and the command lines it hands to the interpreter.
#include "boot.h"
#include "dos/str.h"

namespace boot {
namespace {

// Holds the boot disk texts and the checks around them; the first screen is built at compile time
// and sent to a Sink one character at a time. main shows intro, lets formatted judge the label
// after FORMAT, then works through SOURCES with copy_cmd and finally writes BOOT_FILES.
constexpr u8 WIDTH = 59;  // of each banner line, frame included
constexpr const char TITLE[] = "Creat Boot Disk utility  v1.0";
constexpr const char MAKER[] = " Designed by Ostrand ";

void say(Sink& out, const char* s) {
    while (*s) out.emit(*s++);
}

// Step 1's screen, laid out by the compiler: the program carries the text,
// not the code that draws it.
struct Screen {
    // Leading line break, three banner lines each with CR LF, the blank line, then PROMPT, whose
    // sizeof already counts the NUL.
    char text[2 + 3 * (WIDTH + 2) + 2 + sizeof PROMPT];
    u16 n = 0;
    constexpr void put(char c) { text[n++] = c; }
    constexpr void put(const char* s) {
        while (*s) put(*s++);
    }
    constexpr void repeat(char c, u8 k) {
        while (k--) put(c);
    }
};

constexpr Screen make_intro() {
    constexpr u8 inner = WIDTH - 2;
    // Inner width 57 less the 29 characters of TITLE leaves 14 blanks on the left; the right side
    // takes the remainder, so an odd difference still fills the line.
    constexpr u8 side = (inner - (sizeof TITLE - 1)) / 2;
    Screen o{};
    o.put(NL);
    o.put('\xDA');
    o.repeat('\xC4', inner);
    o.put('\xBF');
    o.put(NL);
    o.put('\xB3');
    o.repeat(' ', side);
    o.put(TITLE);
    o.repeat(' ', inner - side - (sizeof TITLE - 1));
    o.put('\xB3');
    o.put(NL);
    o.put('\xC0');
    o.repeat('\xC4', inner - (sizeof MAKER - 1) - 1);
    o.put(MAKER);
    o.put('\xC4');
    o.put('\xD9');
    o.put(NL);
    o.put(NL);
    o.put(PROMPT);
    o.put('\0');
    return o;
}
constexpr Screen INTRO = make_intro();
// Catches a text array larger than what make_intro puts; one too small already fails in the
// constant evaluation.
static_assert(INTRO.n == sizeof INTRO.text, "the intro fills its text exactly");

}  // namespace

const Source SOURCES[3] = {
    {"a:\\COMMAND.COM", "C:\\COMMAND.COM", true, "c:\\command.com",
     "Can't find COMMAND.COM, please copy it to the BOOT DISK by yourself!"},
    {"a:\\HIMEM.SYS", "HIMEM.SYS", false, nullptr,
     "Can't find HIMEM.SYS, please copy it to the BOOT DISK by yourself!!"},
    {"a:\\MOUSE.COM", "mouse.com", false, nullptr,
     "Can't find MOUSE.COM, please copy it to the BOOT DISK by yourself!!"},
};

// HIMEM.SYS and MOUSE are named without a directory, so they rely on the SOURCES copies in A:'s
// root.
const BootFile BOOT_FILES[2] = {
    {"a:\\config.sys", "DOS=HIGH\r\nDEVICE=HIMEM.SYS\r\n"},
    {"a:\\autoexec.bat", "PATH C:\\KRX\r\nPROMPT $P$G\r\nMOUSE\r\n"},
};

bool copy_cmd(char* cmd, u16 size, const char* src) {
    size_t n = strlen(src);
    // 5 for "copy ", 3 for " a:", and >= leaves room for the NUL: with CMD_SIZE 123 the longest
    // src is 114 characters.
    if (5 + n + 3 >= size) {
        if (size) cmd[0] = 0;
        return false;
    }
    memcpy(cmd, "copy ", 5);
    memcpy(cmd + 5, src, n);
    memcpy(cmd + 5 + n, " a:", 4);
    return true;
}

void intro(Sink& out) { say(out, INTRO.text); }

void framed(Sink& out, const char* msg) {
    say(out, "\a\r\n\xB0\xB1\xB2\xDB ");
    say(out, msg);
    say(out, " \xDB\xB2\xB1\xB0\r\n\r\n");
}

}  // namespace boot
