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
#include "install/plan.h"
#include "install/screen.h"
#include "textscr/textscr.h"

namespace inst {

LineRec<46> buf;
char targ[NFILES][TARG_SLOT];
char src_dir[128];
char own_drive;

}  // namespace inst

using namespace inst;

namespace {

bool made_dir;  // this run created the target and has not filled it yet

// After a break: a directory that this run created and left empty goes too
// (DOS refuses to remove one that holds files).
void undo() {
    if (made_dir) dos::rmdir(target());
}

constexpr Text TARGET_TEXTS[] = {{30, 12, YELLOW_BLUE, "Input TARGET path : "}};
static_assert(MAX_TARGET < sizeof buf.text, "the target path fits its record");
constexpr PathScreen TARGET_SCREEN{TARGET_TEXTS, "Target", MAX_TARGET, count(TARGET_TEXTS), 46, true};

u8 targdrv() {
    ask(TARGET_SCREEN, "C:\\KRX", buf.text);
    buf.allow(46);
    buf.len = u8(strlen(buf.text));
    build_targ(target(), targ);
    int r = dos::mkdir(target());
    if (r == 0) {
        made_dir = true;
        text(30, 18, WHITE_BLUE, "Creating %s ...", target());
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

u8 copyfile() {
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
        if (!(bat && keep_bat()) && (copy(src, targ[i], need_len(i), i == F_KRX4G) || (bat && complete_bat()))) {
            fail_key("to end.");
            return 1;
        }
        text(u8(20 + 2 * i), 16, 0x4F, "  ");
    }
    made_dir = false;  // the installation is there: it stays, whatever comes
    return 0;
}

int final() {
    static constexpr Text done[] = {
        {31, 13, WHITE_BLUE, "Install Completed !"},
        {20, 15, WHITE_BLUE, "Press any key to call "},
        {42, 15, YELLOW_BLUE, "KRXSETUP.EXE"},
        {54, 15, WHITE_BLUE, " setup..."},
    };
    screen(done, count(done));
    con::wait_key();
    return dos::exec_replace(targ[F_SETUP], "");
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
    int started = 1;
    bool copied = targdrv() == 0 && copyfile() == 0;
    if (copied) {
        p15();
        osins();
        m_auto();
        started = final();
    }
    con::text_mode();  // clears the screen, blinking back on
    if (copied) {
        con::attr(0x07);
        char said[96];
        fill(said, sizeof said, "Cannot start %s: %s\r\n", targ[F_SETUP], dos::error_text(started));
        con::write(said);
    }
    return 1;
}
