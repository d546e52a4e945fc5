// Stand-in for the CD's installer and games (CD_INST.EXE, QBX3.EXE, RUMEL.EXE,
// one program under three names): shows which program it is, the directory it
// was started in and the video mode, then waits for a key.  With STANDIN_LOG
// set it also appends that line to the file it names, for the emulator tests.
#include "dos/console.h"
#include "dos/farptr.h"
#include "dos/file.h"
#include "dos/format.h"
#include "dos/paths.h"
#include "dos/process.h"
#include "dos/regs.h"
#include "dos/str.h"

namespace {

u8 video_mode() {
    Regs r;
    r.ah = 0x0F;
    int10(r);
    return r.al & 0x7F;
}

void append_log(const char* line) {
    char path[80];
    if (dos::env_get("STANDIN_LOG", path, sizeof path) <= 0) return;
    int h = dos::open(path, dos::UPDATE);
    if (h < 0) h = dos::create(path);
    if (h < 0) return;
    dos::seek(h, 0, dos::FROM_END);
    dos::write_all(h, line, u16(strlen(line)));
    dos::close(h);
}

}  // namespace

int main() {
    char self[80] = "?", dir[dos::CWD_SIZE], line[200];
    dos::prog_path(self, sizeof self);
    const char* name = self + paths::dir_len(self);
    dos::current_dir(dir, sizeof dir);
    u8 mode = video_mode();
    u8 flags = peekb(Far{SEG_BIOS, 0x17});
    snformat(line, sizeof line, "%s dir=%s mode=%02X keys=%02X\r\n", name, dir, mode, flags);
    append_log(line);
    // Standard output works in text and graphics modes alike (the BIOS draws it).
    snformat(line, sizeof line, "%s (stand-in)\r\nDirectory: %s\r\nVideo mode: %02Xh\r\nPress a key.\r\n", name,
             dir, mode);
    dos::say(line);
    con::bios_key();
    return 0;
}
