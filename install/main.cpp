// krxinst: shows the logos, copies the product into the target directory,
// completes the installed files with this machine's paths, integrates with the
// Chinese viewer and Windows, offers the search path and hands over to setup.
#include "dos/breaks.h"
#include "dos/console.h"
#include "dos/farptr.h"
#include "dos/file.h"
#include "dos/format.h"
#include "dos/paths.h"
#include "dos/process.h"
#include "dos/regs.h"
#include "dos/str.h"
#include "dos/time.h"
#include "install/files.h"
#include "install/plan.h"
#include "install/screen.h"
#include "setup/config.h"
#include "textscr/textscr.h"

using namespace inst;

namespace {

constexpr u16 BLOCK_PARAS = (BLOCK + 15) / 16;
constexpr u8 WHITE_BLUE = 0x1F, YELLOW_BLUE = 0x1E, RED_BLUE = 0x1C, WHITE_BLACK = 0x0F;

u8 buf[2 + 46 + 1];  // the target path's line-input record
char targ[NFILES][TARG_SLOT];
const char* target() { return (const char*)buf + 2; }
// The installer's own directory without its last backslash ("A:", "C:\DISK"):
// the sources lie beside the installer, whatever the current drive.  Empty
// when DOS does not say (the root of the current drive, then).
char src_dir[128];
// Its drive letter when that is a floppy or CD, which no target may be on.
char own_drive;

// ---- console helpers -----------------------------------------------------

// Every text stays inside the "Action" box, whose columns the redraws restore:
// one that would run past its right edge starts further left, and one wider
// than the box is cut.
constexpr u8 BOX_LEFT = 13, BOX_RIGHT = 67;

u8 text(u8 col, u8 row, u8 attr, const char* fmt, ...) {
    char line[BOX_RIGHT - BOX_LEFT + 2];
    va_list ap;
    va_start(ap, fmt);
    u16 n = vsnformat(line, sizeof line, fmt, ap);
    va_end(ap);
    if (n >= sizeof line) n = sizeof line - 1;
    if (col + n > BOX_RIGHT + 1) col = u8(BOX_RIGHT + 1 - n);
    con::attr(attr);
    con::go(col, row);
    con::write(line);
    return col;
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

// Where the lines of a copy fault start: column 25, or left of it for a long name.
u8 fault_col = 25;

// After a failure that the screen shows: says which key goes on.
void fail_key(const char* then) {
    text(fault_col, 14, WHITE_BLUE, "Press any key %s", then);
    wait_key();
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
        // Nothing goes past the file's end: a short file has no such field.
        return dos::seek(h, 0, dos::FROM_END) >= s32(pos) + n && dos::seek(h, pos, dos::FROM_START) == pos &&
               dos::write_all(h, s, n) == 0;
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

int copy_fault(const char* verb, const char* name, const char* why) {
    bell();
    fault_col = text(25, 12, RED_BLUE, "Cannot %s %s !!", verb, name);
    text(fault_col, 13, RED_BLUE, "%s", why);
    return 1;
}

bool same_file(const char* a, const char* b) {
    static char ta[128], tb[128];
    if (dos::truename(a, ta) || dos::truename(b, tb)) return false;
    for (u8 i = 0; ta[i] == tb[i]; ++i)
        if (!ta[i]) return true;
    return false;
}

int copy_through(u16 seg, const char* src, const char* dst, u16 need, bool resident) {
    // The source first: a missing or short one leaves an existing target as it was.
    dos::File s(dos::open(src, dos::READ));
    if (!s) return copy_fault("open", src, dos::error_text(s.error()));
    s32 here = dos::seek(s.handle(), 0, dos::FROM_HERE);
    s32 length = dos::seek(s.handle(), 0, dos::FROM_END);
    dos::seek(s.handle(), here, dos::FROM_START);
    if (length < 0) return copy_fault("read", src, dos::error_text(int(length)));
    if (length < need) return copy_fault("write", dst, "No room for the path fields");
    if (same_file(src, dst)) return 0;  // a copy onto itself would empty it
    int t = dos::create(dst);
    if (t < 0) return copy_fault("open", dst, dos::error_text(t));
    brk::Unfinished unfinished(dst, t);  // a break removes it

    DosMover mover(seg, s.handle(), t, resident);
    MoveResult r = move_blocks(mover, u32(length));
    int closed = dos::close(t);
    if (r.fault == MOVED && closed < 0) r = {WRITE_ERROR, closed};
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

// Copies one file in blocks of 55,000 bytes; a source shorter than need is
// refused; the copy of the resident program receives its path fields.  0, or
// 1 after the fault has been shown.  A copy that fails part-way is removed
// rather than left half-written.
int copy(const char* src, const char* dst, u16 need = 0, bool resident = false) {
    u16 seg = dos::mem_alloc(BLOCK_PARAS);
    if (!seg) {
        bell();
        con::write("Memory alloc error !!");
        return 1;
    }
    int r = copy_through(seg, src, dst, need, resident);
    dos::mem_free(seg);
    return r;
}

// The setup program writes KRX.CFG and KRX.BAT together: where the target
// holds both from an earlier installation they stay as the user left them.
bool keep_bat() {
    char cfg[TARG_SLOT];
    snformat(cfg, sizeof cfg, "%s%s", target(), CFG_NAME);
    return dos::attributes(cfg) >= 0 && dos::attributes(targ[F_BAT]) >= 0;
}

// The disk's KRX.BAT names the temporary path of the default target; the
// installed one names the path the setup program starts with: TEMP when
// KRX.CFG can hold it, else the installed directory.
int complete_bat() {
    static char bat[256 + 1], out[256 + PATH_HELD];
    char tmp[PATH_HELD + 2];
    int tn = dos::env_get("TEMP", tmp, sizeof tmp);
    const char* temp = tn >= 0 && tn <= PATH_HELD && tmp[0] != ' ' ? tmp : target();
    int n;
    {
        dos::File f(dos::open(targ[F_BAT], dos::READ));
        n = f ? dos::read(f.handle(), bat, sizeof bat - 1) : f.error();
    }
    if (n < 0) return copy_fault("read", targ[F_BAT], dos::error_text(n));
    bat[n] = 0;
    // Not a start batch file as the setup program writes one (longer, or not
    // text): as the disk has it.
    if (n == sizeof bat - 1 || strlen(bat) != u16(n)) return 0;
    u16 m = set_temp(bat, temp, out, sizeof out);
    if (!m) return 0;  // no temporary path in it: as the disk has it
    int h = dos::create(targ[F_BAT]);
    int e = h < 0 ? h : dos::write_all(h, out, m);
    if (h >= 0) {
        int closed = dos::close(h);
        if (!e) e = closed;
    }
    if (!e) return 0;
    if (h >= 0) dos::remove(targ[F_BAT]);
    return copy_fault("write", targ[F_BAT], dos::error_text(e));
}

// ---- the target path and the copying ------------------------------------

// Why a typed directory is refused, with the screen's word for it and its limit.
constexpr const char* DIR_TEXT[] = {
    "",
    "must begin with a drive, as C:\\ !!",
    "must be a directory below the root !!",
    "may not hold * or ? !!",
    "holds a name DOS does not allow !!",
    "too long (at most %u characters) !!",
    "is on the installation disk !!",
    "names a file, not a directory !!",
};

// One path screen: its own texts, the word for its path in a refusal, the
// longest path its fields take, the input field's width.  The target is below
// a root and not on the removable disk the installer runs from.
struct PathScreen {
    void (*own_texts)();
    const char* what;
    u16 limit;
    u8 width;
    bool target;
};

DirFault vet(char* d, const PathScreen& p) {
    drop_slash(d);
    DirFault f = check_dir(d, p.limit, !p.target);
    if (f) return f;
    if (p.target && to_upper(d[0]) == own_drive) return DIR_OWN;
    int a = dos::attributes(d);
    return a >= 0 && !(a & dos::A_DIR) ? DIR_FILE : DIR_OK;
}

// Asks until the typed directory, or the default on Enter, passes the rules;
// a refusal gives its reason in one line and asks again.  The directory goes
// into out.
void ask(const PathScreen& p, const char* dflt, char* out, u16 size) {
    u8 rec[2 + 46 + 1];
    char d[sizeof rec];
    for (;;) {
        menu();
        p.own_texts();
        text(17, 16, YELLOW_BLUE, "(Default is %s)", dflt);
        blanks(17, 15, WHITE_BLACK, p.width);
        con::go(17, 15);
        rec[0] = u8(p.width + 1);
        con::line_input(rec, true);
        brk::check();  // Ctrl-C or Ctrl-Break at a typed path ends the run
        str_copy(d, rec[1] ? (const char*)rec + 2 : dflt, sizeof d);
        DirFault f = vet(d, p);
        if (!f) {
            str_copy(out, d, size);
            return;
        }
        text(17, 18, RED_BLUE, "%s path ", p.what);
        con::print(DIR_TEXT[f], p.limit);
        wait_key();
    }
}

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

void target_texts() { text(30, 12, YELLOW_BLUE, "Input TARGET path : "); }

int targdrv() {
    char* t = (char*)buf + 2;
    ask(PathScreen{target_texts, "Target", MAX_TARGET, 46, true}, "C:\\KRX", t, sizeof buf - 2);
    buf[0] = 47;
    buf[1] = u8(strlen(t));
    build_targ(target(), targ);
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
    char src[sizeof src_dir + NAME_SLOT];
    for (u8 i = 0; i < NFILES; ++i) {
        text(25, 12, WHITE_BLUE, "Copying %s ...     ", sour[i]);
        snformat(src, sizeof src, "%s%s", src_dir, sour[i]);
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

// ---- the path screens ---------------------------------------------------

// Below the input line, as the path screens report a file they cannot use.
void below(const char* fmt, const char* path) {
    text(con::col(), u8(con::row() + 2), WHITE_BLACK, fmt, path);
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
    static char found[128], full[128];
    char d[DIR_SLOT];
    // The canonical name, so that a file found in the current directory gives
    // its drive and directory too.
    if (dos::search_path(file, found, sizeof found) && dos::truename(found, full) == 0 && dir_of(full, d, sizeof d))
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
    ask(PathScreen{p15_texts, "Font", MAX_FONT_DIR, 36, false}, dir, dir, sizeof dir);
    char s[6][DIR_SLOT];
    glance_strings(target(), dir, s);
    const char* strs[6] = {s[0], s[1], s[2], s[3], s[4], s[5]};
    put_fields_into(targ[F_GLANCE], krxres::GLANCE_FIELDS, strs, 6);
}

// The Windows step's copies on a cleared box, so that a failure stays on the
// screen until a key; "Install OK!" only when every one succeeded.
void win_copies(const char* const* from, const char* const* to, u8 n) {
    menu();
    for (u8 k = 0; k < n; ++k)
        if (copy(from[k], to[k])) return fail_key("to go back.");
    done_screen();
}

void w31_texts() {
    text(26, 10, YELLOW_BLUE, "About MS-Windows 3.1 / J-Windows");
    text(17, 14, YELLOW_BLUE, "Input Windows 3.1 path:");
}

void w31() {
    char dir[DIR_SLOT];
    str_copy(dir, "C:\\WINDOWS", sizeof dir);
    look_up_dir("PROGMAN.INI", dir);
    ask(PathScreen{w31_texts, "Windows", MAX_WIN31_DIR, 36, false}, dir, dir, sizeof dir);
    const char* prog = targ[F_KRX95];
    if (!put_fields_into(targ[F_PIF31], &krxres::PIF_PROGRAM, &prog, 1)) return;

    char ico[PATH_SLOT], pif[PATH_SLOT], grp[PATH_SLOT], ini[DIR_SLOT];
    snformat(ico, sizeof ico, "%s\\KRX.ICO", dir);
    snformat(pif, sizeof pif, "%s\\KRX31.PIF", dir);
    snformat(grp, sizeof grp, "%s\\KRX.GRP", dir);
    snformat(ini, sizeof ini, "%s%s", dir, PROGMAN_NAME);
    {
        dos::File f(open_append(ini));
        if (!f) return below("%s not found!", ini);
        if (dos::write_all(f.handle(), "\r\nGROUP999=KRX.GRP\r\n", 20)) return below("Cannot write %s !", ini);
    }
    const char* from[3] = {targ[F_ICO], targ[F_PIF31], targ[F_GRP]};
    const char* to[3] = {ico, pif, grp};
    win_copies(from, to, 3);
}

void w95_texts() {
    text(30, 10, YELLOW_BLUE, "About MS-Windows 95");
    text(17, 14, YELLOW_BLUE, "Input Windows 95 path:");
}

// Windows 95 names its directory in winbootdir; a value too long for the
// fields is said so on the screen rather than dropped.
bool long_winbootdir;
void w95_texts_note() {
    w95_texts();
    if (long_winbootdir) text(17, 12, RED_BLUE, "winbootdir too long (at most %u characters) !!", MAX_WIN95_DIR);
}

void w95() {
    char dir[DIR_SLOT];
    str_copy(dir, "C:\\WIN95", sizeof dir);
    char env[DIR_SLOT];
    // Windows 95 names its directory in lower case; a SET typed at the DOS
    // prompt gives the name in capitals.
    int n = dos::env_get("winbootdir", env, sizeof env);
    if (n < 0) n = dos::env_get("WINBOOTDIR", env, sizeof env);
    long_winbootdir = n > int(MAX_WIN95_DIR);
    if (n >= 0 && !long_winbootdir) str_copy(dir, env, sizeof dir);
    ask(PathScreen{w95_texts_note, "Windows", MAX_WIN95_DIR, 36, false}, dir, dir, sizeof dir);

    // Nothing is written for a Windows 95 without its Start menu folder.
    char start[PATH_SLOT], folder[PATH_SLOT];
    snformat(start, sizeof start, "%s%s", dir, STARTMENU_PIF);
    str_copy(folder, start, u16(paths::dir_len(start)));
    int a = dos::attributes(folder);
    if (a < 0 || !(a & dos::A_DIR)) return below("%s not found!", folder);

    char s[2][49];
    krx95_strings(dir, s);
    const char* strs[2] = {s[0], s[1]};
    if (!put_fields_into(targ[F_KRX95], krxres::KRX95_FIELDS, strs, 2)) return;
    const krxres::Field pif_fields[2] = {krxres::PIF_PROGRAM, krxres::PIF_ICON};
    const char* pif_strs[2] = {targ[F_KRX95], targ[F_ICO]};
    if (!put_fields_into(targ[F_PIF95], pif_fields, pif_strs, 2)) return;
    const char* from = targ[F_PIF95];
    const char* to = start;
    win_copies(&from, &to, 1);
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

// Whether a text file holds the line (without regard to case).
bool holds_line(const char* path, const char* line, u16 n) {
    dos::File f(dos::open(path, dos::READ));
    LineFinder lf(line, n);
    char b[64];
    for (int got; f && (got = dos::read(f.handle(), b, sizeof b)) > 0;)
        for (int k = 0; k < got; ++k) lf.put(b[k]);
    return f && lf.end();
}

void m_auto() {
    menu();
    for (;;) {
        text(14, 14, WHITE_BLUE, "Do you want add KRX's path to C:\\AUTOEXEC.BAT (Y/N)?");
        u8 c = key_echo();
        if (c == 'N' || c == 'n') return;
        if (c == 'Y' || c == 'y') break;
    }
    const char* name = "C:\\AUTOEXEC.BAT";
    char line[64];
    u16 n = snformat(line, sizeof line, "\r\nPATH %s;%%PATH%%\r\n", target());
    if (holds_line(name, line + 2, u16(n - 4))) return;  // there from an earlier installation
    dos::File f(open_append(name));
    if (!f) {
        bell();
        text(14, 16, RED_BLUE, "Cannot open %s !!", name);
        wait_key();
        return;
    }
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

// A logo program beside the installer, shown through the command interpreter.
void logo(const char* name) {
    char cmd[sizeof src_dir + 24];
    snformat(cmd, sizeof cmd, "%s\\%s /W3 /FAD", src_dir, name);
    dos::say("\r\nPlease wait...");
    dos::run_command(cmd);
}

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
    Regs r;
    r.ax = 0x0003;  // text mode 3: clears the screen, blinking back on
    int10(r);
    if (copied) {
        con::attr(0x07);
        con::print("Cannot start %s: %s\r\n", targ[F_SETUP], dos::error_text(started));
    }
    return 1;
}
