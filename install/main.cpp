// krxinst: shows the logos, copies the product into the target directory,
// completes the installed files with this machine's paths, integrates with the
// Chinese viewer and Windows, offers the search path and hands over to setup.
// The flow; the copying is in copy.cpp, the later screens in integrate.cpp.
#include "dos/breaks.h"
#include "dos/console.h"
#include "dos/file.h"
#include "dos/format.h"
#include "dos/paths.h"
#include "dos/process.h"
#include "dos/str.h"
#include "dos/time.h"
#include "install/copy.h"
#include "install/install.h"
#include "install/integrate.h"
#include "install/fields.h"
#include "install/target.h"
#include "install/text.h"
#include "install/screen.h"
#include "textscr/textscr.h"

namespace inst {

char src_dir[128];
char own_drive;

}  // namespace inst

using namespace inst;

namespace {

// The directory this run created and has not filled yet; a break knows no
// other state, so it is kept here for it.
const char* made_dir;

// After a break: a directory that this run created and left empty goes too
// (DOS refuses to remove one that holds files).
void undo() {
    if (made_dir) dos::rmdir(made_dir);
}

constexpr Text TARGET_TEXTS[] = {{30, 12, YELLOW_BLUE, "Input TARGET path : "}};
constexpr PathScreen TARGET_SCREEN{TARGET_TEXTS, "Target", MAX_TARGET, count(TARGET_TEXTS), 46, true};

u8 targdrv(Target& t) {
    ask(TARGET_SCREEN, "C:\\KRX", t.dir);
    build_targ(t.dir, t.file);
    int r = dos::mkdir(t.dir);
    if (r == 0) {
        made_dir = t.dir;
        text(30, 18, WHITE_BLUE, "Creating %s ...", t.dir);
        wait_s(1);
    } else if (r != dos::E_DENIED) {  // denied: it is there already
        text(30, 18, WHITE_BLUE, "Error: %s", dos::error_text(r));
        con::wait_key();
        return 1;
    }
    return 0;
}

static_assert([] {
    for (const char* s : sour)
        if (slen(s) >= NAME_SLOT) return false;
    return true;
}(), "every source name fits the source path's buffer");

u8 copyfile(const Target& t) {
    menu();
    text(52, 17, WHITE_BLUE, "%% complete");
    con::attr(0x07);
    con::go(20, 16);
    for (u8 i = 0; i < 40; ++i) con::put('\xB0');
    char src[sizeof src_dir + NAME_SLOT];
    for (u8 i = 0; i < NFILES; ++i) {
        text(25, 12, WHITE_BLUE, "Copying %s ...     ", sour[i]);
        fill(src, sizeof src, "%s%s", src_dir, sour[i]);
        // KRX.BAT: a user's beside their KRX.CFG stays; a new one is completed.
        bool bat = i == F_BAT;
        if (!(bat && keep_bat(t)) &&
            (copy(src, t.file[i], need_len(i), i == F_KRX4G ? &t : nullptr) || (bat && complete_bat(t)))) {
            fail_key("to end.");
            return 1;
        }
        text(u8(20 + 2 * i), 16, 0x4F, "  ");
    }
    made_dir = nullptr;  // the installation is there: it stays, whatever comes
    return 0;
}

int final(const Target& t) {
    static constexpr Text done[] = {
        {31, 13, WHITE_BLUE, "Install Completed !"},
        {20, 15, WHITE_BLUE, "Press any key to call "},
        {42, 15, YELLOW_BLUE, "KRXSETUP.EXE"},
        {54, 15, WHITE_BLUE, " setup..."},
    };
    screen(done, count(done));
    con::wait_key();
    return dos::exec_replace(t.file[F_SETUP], "");
}

// A logo program beside the installer, shown through the command interpreter.
void logo(const char* name) {
    char cmd[sizeof src_dir + 24];
    fill(cmd, sizeof cmd, "%s\\%s /W3 /FAD", src_dir, name);
    dos::say("\r\nPlease wait...");
    dos::run_command(cmd);
}

}  // namespace

int main() {
    brk::install(undo);
    if (dos::prog_path(src_dir, sizeof src_dir)) {
        u16 n = paths::dir_len(src_dir);
        src_dir[n ? n - 1 : 0] = 0;
        if (src_dir[1] == ':' && dos::removable(src_dir[0])) own_drive = to_upper(src_dir[0]);
    }
    char tail[128];
    dos::cmd_tail(tail);
    if (!skip_logos(tail)) {
        logo("KRXSC.EXE");
        logo("LOGO.EXE");
    }
    textscr::mk_gro(textscr::screen(), GRO_TEXT, GRO_LEN);
    menu();
    static Target t;
    int started = 1;
    bool copied = targdrv(t) == 0 && copyfile(t) == 0;
    if (copied) {
        p15(t);
        osins(t);
        m_auto(t);
        started = final(t);
    }
    con::text_mode();  // clears the screen, blinking back on
    if (copied) {
        con::attr(0x07);
        char said[96];
        fill(said, sizeof said, "Cannot start %s: %s\r\n", t.file[F_SETUP], dos::error_text(started));
        con::write(said);
    }
    return 1;
}
