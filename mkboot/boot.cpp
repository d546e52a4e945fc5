// The texts of mkboot and the command lines it hands to the interpreter.
#include "boot.h"
#include "dos/str.h"

namespace boot {
namespace {

constexpr u8 WIDTH = 59;  // of each banner line, frame included
constexpr const char TITLE[] = "Creat Boot Disk utility  v1.0";
constexpr const char MAKER[] = " Designed by Ostrand ";

void say(Sink& out, const char* s) {
    while (*s) out.emit(*s++);
}
void repeat(Sink& out, char c, u8 n) {
    while (n--) out.emit(c);
}

}  // namespace

const Source SOURCES[3] = {
    {"a:\\COMMAND.COM", "C:\\COMMAND.COM", true, "c:\\command.com",
     "Can't find COMMAND.COM, please copy it to the BOOT DISK by yourself!"},
    {"a:\\HIMEM.SYS", "HIMEM.SYS", false, nullptr,
     "Can't find HIMEM.SYS, please copy it to the BOOT DISK by yourself!!"},
    {"a:\\MOUSE.COM", "mouse.com", false, nullptr,
     "Can't find MOUSE.COM, please copy it to the BOOT DISK by yourself!!"},
};

const BootFile BOOT_FILES[2] = {
    {"a:\\config.sys", "DOS=HIGH\r\nDEVICE=HIMEM.SYS\r\n"},
    {"a:\\autoexec.bat", "PATH C:\\KRX\r\nPROMPT $P$G\r\nMOUSE\r\n"},
};

bool copy_cmd(char* cmd, u16 size, const char* src) {
    if (str_copy(cmd, "copy ", size) && str_append(cmd, src, size) && str_append(cmd, " a:", size))
        return true;
    if (size) cmd[0] = 0;
    return false;
}

bool formatted(const Label* before, const Label& after) {
    return !strcmp(after.name, LABEL) &&
           !(before && before->time == after.time && before->date == after.date && !strcmp(before->name, LABEL));
}

void intro(Sink& out) {
    constexpr u8 inner = WIDTH - 2;
    constexpr u8 side = (inner - (sizeof TITLE - 1)) / 2;
    say(out, NL);
    out.emit('\xDA');
    repeat(out, '\xC4', inner);
    out.emit('\xBF');
    say(out, NL);
    out.emit('\xB3');
    repeat(out, ' ', side);
    say(out, TITLE);
    repeat(out, ' ', inner - side - (sizeof TITLE - 1));
    out.emit('\xB3');
    say(out, NL);
    out.emit('\xC0');
    repeat(out, '\xC4', inner - (sizeof MAKER - 1) - 1);
    say(out, MAKER);
    out.emit('\xC4');
    out.emit('\xD9');
    say(out, NL);
    say(out, NL);
    say(out, PROMPT);
}

void framed(Sink& out, const char* msg) {
    say(out, "\a\r\n\xB0\xB1\xB2\xDB ");
    say(out, msg);
    say(out, " \xDB\xB2\xB1\xB0\r\n\r\n");
}

}  // namespace boot
