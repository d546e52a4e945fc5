// krxinst: shows the logos, copies the product into the target directory,
// completes the installed files with this machine's paths, integrates with the
// Chinese viewer and Windows, offers the search path and hands over to setup.
#include "dos/breaks.h"
#include "dos/console.h"
#include "dos/farptr.h"
#include "dos/file.h"
#include "dos/format.h"
#include "dos/process.h"
#include "dos/regs.h"
#include "dos/str.h"
#include "dos/time.h"
#include "install/files.h"
#include "install/plan.h"
#include "install/screen.h"
#include "textscr/textscr.h"

using namespace inst;

namespace {

constexpr u16 BLOCK_PARAS = (BLOCK + 15) / 16;
constexpr u8 WHITE_BLUE = 0x1F, YELLOW_BLUE = 0x1E, RED_BLUE = 0x1C, WHITE_BLACK = 0x0F;

u8 buf[2 + 46 + 1];  // the target path's line-input record
char targ[NFILES][TARG_SLOT];
const char* target() { return (const char*)buf + 2; }

// ---- console helpers -----------------------------------------------------

void text(u8 col, u8 row, u8 attr, const char* fmt, ...) {
    char line[96];
    va_list ap;
    va_start(ap, fmt);
    vsnformat(line, sizeof line, fmt, ap);
    va_end(ap);
    con::attr(attr);
    con::go(col, row);
    con::write(line);
}

void blanks(u8 col, u8 row, u8 attr, u8 n) {
    con::attr(attr);
    con::go(col, row);
    while (n--) con::put(' ');
}

// The bell that goes before an error message: a short tone on the speaker
// (what the BIOS does for 07h, without its character output).
void bell() {
    tone(880);
    wait_ms(120);
    silence();
}

// The next key; Ctrl-C and Ctrl-Break are no key here, and are ignored.
u8 wait_key() {
    u8 c;
    do {
        c = con::getch();
        if (!c) con::getch();  // the scan code of an extended key
    } while (c == 3);
    brk::clear();
    return c;
}

u8 key_echo() {
    u8 c = wait_key();
    if (c) con::put(char(c));
    return c;
}

void wait_enter() {
    while (wait_key() != '\r') {
    }
}

void stdout_write(const char* s) { dos::write(1, s, u16(strlen(s))); }

// The canonical full path of a file (INT 21h AH=60h), so that a file found in
// the current directory gives its drive and directory too.
bool truename(char* path, u16 size) {
    static char out[128];
    Regs r;
    r.ah = 0x60;
    r.si = u16(u32(path));
    r.di = u16(u32(out));
    int21(r);
    return !r.cf() && str_copy(path, out, size);
}

// ---- the screen ---------------------------------------------------------

void menu() {
    con::attr(WHITE_BLUE);
    textscr::pcolor(textscr::screen(), MENU_SCRIPT.data());
}

// ---- files --------------------------------------------------------------

// Path fields written into an open file at their positions.
struct FileWriter : FieldWriter {
    int h;
    static bool put_at(FieldWriter* self, u16 pos, const char* s, u16 n) {
        int h = static_cast<FileWriter*>(self)->h;
        return dos::seek(h, pos, dos::FROM_START) == pos && dos::write_all(h, s, n) == 0;
    }
    explicit FileWriter(int handle) : FieldWriter{put_at}, h(handle) {}
};

// The blocks of one copy: through the DOS memory block, between two handles;
// the resident program's final block receives its path fields.
struct DosMover : BlockMover {
    u16 seg;
    int src, dst;
    static int rd(BlockMover* m, u16 n) {
        DosMover* d = static_cast<DosMover*>(m);
        brk::check();  // a break ends the run between two blocks
        return dos::read_far(d->src, Far{d->seg, 0}, n);
    }
    static int wr(BlockMover* m, u16 n) {
        DosMover* d = static_cast<DosMover*>(m);
        return dos::write_far(d->dst, Far{d->seg, 0}, n);
    }
    static bool fields(BlockMover* m, u16 n);
    DosMover(u16 s, int from, int to, bool resident)
        : BlockMover{rd, resident ? fields : nullptr, wr}, seg(s), src(from), dst(to) {}
};

// Path fields written into the final copy block, which holds len bytes.
struct BlockWriter : FieldWriter {
    u16 seg, len;
    static bool put_at(FieldWriter* self, u16 pos, const char* s, u16 n) {
        BlockWriter* b = static_cast<BlockWriter*>(self);
        if (u32(pos) + n > b->len) return false;
        far_put(Far{b->seg, pos}, s, n);
        return true;
    }
    BlockWriter(u16 s, u16 n) : FieldWriter{put_at}, seg(s), len(n) {}
};

bool DosMover::fields(BlockMover* m, u16 n) {
    BlockWriter w(static_cast<DosMover*>(m)->seg, n);
    return put_krx4g_fields(w, targ);
}

// Opens a text file for appending, created when missing; a final Ctrl-Z end
// mark is written over, as a text-mode append does.
int open_append(const char* path) {
    int h = dos::open(path, dos::UPDATE);
    if (h == dos::E_NOFILE) h = dos::create(path);
    if (h < 0) return h;
    if (dos::seek(h, 0, dos::FROM_END) > 0) {
        u8 last = 0;
        dos::seek(h, -1, dos::FROM_END);
        if (dos::read(h, &last, 1) == 1 && last == 0x1A) dos::seek(h, -1, dos::FROM_END);
    }
    return h;
}

void copy_fault(const char* verb, const char* name, const char* why) {
    bell();
    text(25, 12, RED_BLUE, "Cannot %s %s !!", verb, name);
    text(25, 13, RED_BLUE, "%s", why);
}

// Copies one file in blocks of 55,000 bytes; the copy of the resident program
// receives its path fields.  0, or 1 after the fault has been shown.  A copy
// that fails part-way is removed rather than left half-written.
int copy(const char* src, const char* dst, bool resident = false) {
    u16 seg = dos::mem_alloc(BLOCK_PARAS);
    if (!seg) {
        bell();
        con::write("Memory alloc error !!");
        return 1;
    }
    int t = dos::create(dst);
    if (t < 0) {
        bell();
        text(25, 12, RED_BLUE, "Cannot open %s !!", dst);
        dos::mem_free(seg);
        return 1;
    }
    int s = dos::open(src, dos::READ);
    if (s < 0) {
        bell();
        text(25, 12, RED_BLUE, "Cannot open %s !!", src);
        dos::mem_free(seg);
        dos::close(t);
        return 1;
    }
    brk::Unfinished unfinished(dst, t);  // a break removes it
    s32 here = dos::seek(s, 0, dos::FROM_HERE);
    s32 length = dos::seek(s, 0, dos::FROM_END);
    dos::seek(s, here, dos::FROM_START);

    DosMover mover(seg, s, t, resident);
    MoveResult r = length < 0 ? MoveResult{READ_ERROR, int(length)} : move_blocks(mover, u32(length));
    dos::close(s);
    int closed = dos::close(t);
    if (r.fault == MOVED && closed < 0) r = {WRITE_ERROR, closed};
    dos::mem_free(seg);
    switch (r.fault) {
    case MOVED: return 0;
    case READ_SHORT: copy_fault("read", src, "The file ended early"); break;
    case READ_ERROR: copy_fault("read", src, dos::error_text(r.err)); break;
    case NO_FIELDS: copy_fault("write", dst, "No room for the path fields"); break;
    case WRITE_SHORT: copy_fault("write", dst, dos::error_text(dos::E_FULL)); break;
    case WRITE_ERROR: copy_fault("write", dst, dos::error_text(r.err)); break;
    }
    dos::remove(dst);  // nothing half-written stays behind
    return 1;
}

// ---- the target path and the copying ------------------------------------

bool made_dir;  // this run created the target and has not filled it yet

// After a break: a directory that this run created and left empty goes too
// (DOS refuses to remove one that holds files).
void undo() {
    if (made_dir) {
        Regs r;
        r.ah = 0x3A;
        r.dx = u16(u32(target()));
        int21(r);
    }
}

int targdrv() {
    for (;;) {
        menu();
        text(30, 12, YELLOW_BLUE, "Input TARGET path : ");
        text(17, 16, YELLOW_BLUE, "(Default is C:\\KRX)");
        blanks(17, 15, WHITE_BLACK, 46);
        con::go(17, 15);
        buf[0] = 47;
        con::line_input(buf, true);
        brk::check();
        if (!buf[1]) {
            str_copy((char*)buf + 2, "C:\\KRX", sizeof buf - 2);
            buf[1] = 6;
        }
        if (build_targ(target(), targ)) break;
        text(17, 18, RED_BLUE, "Target path too long (at most %u characters) !!", MAX_TARGET);
        wait_key();
    }
    int r = dos::mkdir(target());
    if (r == 0) {
        made_dir = true;
        text(30, 18, WHITE_BLUE, "Creating %s ...", target());
        wait_s(1);
    } else if (r != dos::E_DENIED) {  // denied: it is there already
        text(30, 18, WHITE_BLUE, "Error: %s", dos::error_text(r));
        wait_key();
        return 1;
    }
    return 0;
}

int copyfile() {
    menu();
    text(52, 17, WHITE_BLUE, "%% complete");
    con::attr(0x07);
    con::go(20, 16);
    for (u8 i = 0; i < 40; ++i) con::put('\xB0');
    for (u8 i = 0; i < NFILES; ++i) {
        text(25, 12, WHITE_BLUE, "Copying %s ...     ", sour[i]);
        if (copy(sour[i], targ[i], i == F_KRX4G)) {
            wait_enter();
            return 1;
        }
        text(u8(20 + 2 * i), 16, 0x4F, "  ");
    }
    made_dir = false;  // the installation is there: it stays, whatever comes
    return 0;
}

// ---- the path screens ---------------------------------------------------

// Asks for a directory with dir as the default; a typed text replaces it.  A
// directory longer than limit is refused and asked for again.
void ask_dir(char* dir, void (*own_texts)(), u16 limit, const char* what) {
    u8 rec[2 + 36 + 1];
    for (;;) {
        menu();
        own_texts();
        text(17, 16, YELLOW_BLUE, "(Default is %s)", dir);
        blanks(17, 15, WHITE_BLACK, 36);
        con::go(17, 15);
        rec[0] = 37;
        con::line_input(rec, true);
        brk::check();
        const char* got = rec[1] ? (const char*)rec + 2 : dir;
        if (strlen(got) <= limit) {
            if (got != dir) str_copy(dir, got, DIR_SLOT);
            return;
        }
        text(17, 18, RED_BLUE, "%s path too long (at most %u characters) !!", what, limit);
        wait_key();
    }
}

// Below the input line, as the path screens report a file they cannot use.
void below(const char* fmt, const char* path) {
    con::attr(WHITE_BLACK);
    con::write("\n\n");
    con::print(fmt, path);
    wait_key();
}

bool put_fields_into(const char* path, const krxres::Field* f, const char* const* s, u8 n) {
    dos::File file(dos::open(path, dos::UPDATE));
    if (!file) {
        below("%s not found!", path);
        return false;
    }
    FileWriter w(file.handle());
    for (u8 k = 0; k < n; ++k)
        if (!put_field(w, f[k], s[k])) {
            below("Cannot write %s !", path);
            return false;
        }
    return true;
}

void look_up_dir(const char* file, char* dir) {
    char found[128];
    char d[DIR_SLOT];
    if (dos::search_path(file, found, sizeof found) && truename(found, sizeof found) && dir_of(found, d, sizeof d))
        str_copy(dir, d, DIR_SLOT);
}

void done_screen() {
    menu();
    text(35, 13, WHITE_BLUE, "Install OK!");
    wait_key();
}

void p15_texts() {
    text(18, 11, YELLOW_BLUE, "Input ET Chinese system *.15 font files path");
    text(43, 12, YELLOW_BLUE, "For CHINESE VIEWER:");
}

void p15() {
    char dir[DIR_SLOT];
    str_copy(dir, "C:\\ET3", sizeof dir);
    look_up_dir("stdfont.15", dir);
    ask_dir(dir, p15_texts, MAX_FONT_DIR, "Font");
    char s[6][DIR_SLOT];
    glance_strings(target(), dir, s);
    const char* strs[6] = {s[0], s[1], s[2], s[3], s[4], s[5]};
    put_fields_into(targ[F_GLANCE], krxres::GLANCE_FIELDS, strs, 6);
}

void w31_texts() {
    text(26, 10, YELLOW_BLUE, "About MS-Windows 3.1 / J-Windows");
    text(17, 14, YELLOW_BLUE, "Input Windows 3.1 path:");
}

void w31() {
    char dir[DIR_SLOT];
    str_copy(dir, "C:\\WINDOWS", sizeof dir);
    look_up_dir("PROGMAN.INI", dir);
    ask_dir(dir, w31_texts, MAX_WIN31_DIR, "Windows");
    const char* prog = targ[F_KRX95];
    put_fields_into(targ[F_PIF31], &krxres::PIF_PROGRAM, &prog, 1);

    char pif[PATH_SLOT], grp[PATH_SLOT], ico[PATH_SLOT], ini[DIR_SLOT];
    snformat(pif, sizeof pif, "%s\\KRX31.PIF", dir);
    snformat(grp, sizeof grp, "%s\\KRX.GRP", dir);
    snformat(ico, sizeof ico, "%s\\KRX.ICO", dir);
    snformat(ini, sizeof ini, "%s%s", dir, PROGMAN_NAME);
    {
        dos::File f(open_append(ini));
        if (!f) return below("%s not found!", ini);
        if (dos::write_all(f.handle(), "\r\nGROUP999=KRX.GRP\r\n", 20)) return below("Cannot write %s !", ini);
    }
    copy(targ[F_ICO], ico);
    copy(targ[F_PIF31], pif);
    copy(targ[F_GRP], grp);
    done_screen();
}

void w95_texts() {
    text(30, 10, YELLOW_BLUE, "About MS-Windows 95");
    text(17, 14, YELLOW_BLUE, "Input Windows 95 path:");
}

void w95() {
    char dir[DIR_SLOT];
    str_copy(dir, "C:\\WIN95", sizeof dir);
    char env[DIR_SLOT];
    // Windows 95 names its directory in lower case; a SET typed at the DOS
    // prompt gives the name in capitals.
    int n = dos::env_get("winbootdir", env, sizeof env);
    if (n < 0) n = dos::env_get("WINBOOTDIR", env, sizeof env);
    if (n >= 0 && n < int(sizeof env)) str_copy(dir, env, sizeof dir);
    ask_dir(dir, w95_texts, MAX_WIN95_DIR, "Windows");

    char s[2][49];
    krx95_strings(dir, s);
    const char* strs[2] = {s[0], s[1]};
    put_fields_into(targ[F_KRX95], krxres::KRX95_FIELDS, strs, 2);
    const krxres::Field pif_fields[2] = {krxres::PIF_PROGRAM, krxres::PIF_ICON};
    const char* pif_strs[2] = {targ[F_KRX95], targ[F_ICO]};
    put_fields_into(targ[F_PIF95], pif_fields, pif_strs, 2);

    char start[PATH_SLOT];
    snformat(start, sizeof start, "%s%s", dir, STARTMENU_PIF);
    copy(targ[F_PIF95], start);
    done_screen();
}

void osins() {
    for (;;) {
        menu();
        text(24, 10, YELLOW_BLUE, "KRX be compatible with these OS,too");
        text(24, 14, YELLOW_BLUE, "[1] Windows 95");
        text(24, 15, YELLOW_BLUE, "[2] Windows 3.1 / J-Windows");
        text(24, 16, YELLOW_BLUE, "[3] End");
        text(25, 11, YELLOW_BLUE, "Choose what you want to install:");
        switch (key_echo()) {
        case '1': w95(); break;
        case '2': w31(); break;
        case '3': return;
        }
    }
}

// ---- the search path and the end ----------------------------------------

void m_auto() {
    menu();
    for (;;) {
        text(14, 14, WHITE_BLUE, "Do you want add KRX's path to C:\\AUTOEXEC.BAT (Y/N)?");
        u8 c = key_echo();
        if (c == 'N' || c == 'n') return;
        if (c == 'Y' || c == 'y') break;
    }
    const char* name = "C:\\AUTOEXEC.BAT";
    dos::File f(open_append(name));
    if (!f) {
        bell();
        text(14, 16, RED_BLUE, "Cannot open %s !!", name);
        wait_key();
        return;
    }
    char line[64];
    u16 n = snformat(line, sizeof line, "\r\nPATH %s;%%PATH%%\r\n", target());
    if (dos::write_all(f.handle(), line, n)) {
        bell();
        text(14, 16, RED_BLUE, "Cannot write %s !!", name);
        wait_key();
    }
}

int final() {
    menu();
    text(31, 13, WHITE_BLUE, "Install Completed !");
    text(20, 15, WHITE_BLUE, "Press any key to call ");
    con::attr(YELLOW_BLUE);
    con::write("KRXSETUP.EXE");
    con::attr(WHITE_BLUE);
    con::write(" setup...");
    wait_key();
    return dos::exec_replace(targ[F_SETUP], "");
}

}  // namespace

int main() {
    brk::install(undo);
    char tail[128];
    dos::cmd_tail(tail);
    if (!skip_logos(tail)) {
        stdout_write("\r\nPlease wait...");
        dos::run_command("KRXSC.EXE /W3 /FAD");
        stdout_write("\r\nPlease wait...");
        dos::run_command("LOGO.EXE /W3 /FAD");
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
    Regs r;
    r.ax = 0x0003;  // text mode 3: clears the screen, blinking back on
    int10(r);
    if (copied) {
        con::attr(0x07);
        con::print("Cannot start %s: %s\r\n", targ[F_SETUP], dos::error_text(started));
    }
    return 1;
}
