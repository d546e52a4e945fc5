// The installed files completed with this machine's paths (the viewer's fonts,
// Windows 95 and 3.1), the Windows copies and the search path in AUTOEXEC.BAT.
#include "install/integrate.h"
#include "dos/console.h"
#include "dos/file.h"
#include "dos/process.h"
#include "dos/str.h"
#include "install/copy.h"
#include "install/install.h"
#include "install/dirs.h"
#include "install/fields.h"
#include "install/text.h"

namespace inst {
namespace {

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

// The directory where the search finds a file, into dir; dflt when the file
// is nowhere.
void look_up_dir(const char* file, const char* dflt, char* dir) {
    static char found[128], full[128];
    // The canonical name, so that a file found in the current directory gives
    // its drive and directory too.
    if (!(dos::search_path(file, found, sizeof found) && dos::truename(found, full) == 0 && dir_of(full, dir, DIR_SLOT)))
        str_copy(dir, dflt, DIR_SLOT);
}

void done_screen() {
    menu();
    text(35, 13, WHITE_BLUE, "Install OK!");
    con::wait_key();
}

// The Windows step's copies of installed files into a directory, on a cleared
// box, so that a failure stays on the screen until a key; "Install OK!" only
// when every one succeeded.
void win_copies(const Target& t, const char* into, const u8* files, u8 n) {
    menu();
    for (u8 k = 0; k < n; ++k) {
        char to[PATH_SLOT];
        fill(to, sizeof to, "%s%s", into, targname[files[k]]);
        if (copy(t.file[files[k]], to)) return fail_key("to go back.");
    }
    done_screen();
}

// The directory that each path screen asks for is held in DIR_SLOT.
static_assert(MAX_FONT_DIR < DIR_SLOT && MAX_WIN31_DIR < DIR_SLOT && MAX_WIN95_DIR < DIR_SLOT,
              "each path screen's directory fits its buffer");

// ---- the Chinese viewer -------------------------------------------------

constexpr Text P15_TEXTS[] = {
    {18, 11, YELLOW_BLUE, "Input ET Chinese system *.15 font files path"},
    {43, 12, YELLOW_BLUE, "For CHINESE VIEWER:"},
};
constexpr PathScreen P15_SCREEN{P15_TEXTS, "Font", MAX_FONT_DIR, count(P15_TEXTS), 36, false};

// ---- the PIF files: the installed program and its icon ------------------

constexpr krxres::Field PIF_FIELDS[2] = {krxres::PIF_PROGRAM, krxres::PIF_ICON};
// The installed program and its icon, as the PIF files name them.
bool put_pif_fields(const Target& t, u8 entry, u8 n) {
    const char* const strs[2] = {t.file[F_KRX95], t.file[F_ICO]};
    return put_fields_into(t.file[entry], PIF_FIELDS, strs, n);
}

// ---- Windows 3.1 --------------------------------------------------------

constexpr Text W31_TEXTS[] = {
    {26, 10, YELLOW_BLUE, "About MS-Windows 3.1 / J-Windows"},
    {17, 14, YELLOW_BLUE, "Input Windows 3.1 path:"},
};
constexpr PathScreen W31_SCREEN{W31_TEXTS, "Windows", MAX_WIN31_DIR, count(W31_TEXTS), 36, false};

void w31(const Target& t) {
    char dir[DIR_SLOT];
    look_up_dir("PROGMAN.INI", "C:\\WINDOWS", dir);
    ask(W31_SCREEN, dir, dir);
    if (!put_pif_fields(t, F_PIF31, 1)) return;  // the program only

    char ini[DIR_SLOT];
    fill(ini, sizeof ini, "%s%s", dir, PROGMAN_NAME);
    bool opened;
    if (dos::append_file(ini, "\r\nGROUP999=KRX.GRP\r\n", 20, opened))
        return below(opened ? "Cannot write %s !" : "%s not found!", ini);
    static constexpr u8 files[] = {F_ICO, F_PIF31, F_GRP};
    win_copies(t, dir, files, sizeof files);
}

// ---- Windows 95 ---------------------------------------------------------

// Windows 95 names its directory in winbootdir; a value too long for the
// fields is said so on the screen (the third text) rather than dropped.
constexpr Text W95_TEXTS[] = {
    {30, 10, YELLOW_BLUE, "About MS-Windows 95"},
    {17, 14, YELLOW_BLUE, "Input Windows 95 path:"},
    {17, 12, RED_BLUE, "winbootdir too long (at most %u characters) !!"},
};
constexpr PathScreen W95_SCREEN{W95_TEXTS, "Windows", MAX_WIN95_DIR, 2, 36, false};
constexpr PathScreen W95_LONG_SCREEN{W95_TEXTS, "Windows", MAX_WIN95_DIR, 3, 36, false};

void w95(const Target& t) {
    char dir[DIR_SLOT];
    // Windows 95 names its directory in lower case; a SET typed at the DOS
    // prompt gives the name in capitals.
    int n = dos::env_get("winbootdir", dir, sizeof dir);
    if (n < 0) n = dos::env_get("WINBOOTDIR", dir, sizeof dir);
    bool long_winbootdir = n > int(MAX_WIN95_DIR);
    if (n < 0 || long_winbootdir) str_copy(dir, "C:\\WIN95", sizeof dir);
    ask(long_winbootdir ? W95_LONG_SCREEN : W95_SCREEN, dir, dir);

    // Nothing is written for a Windows 95 without its Start menu folder.
    char folder[PATH_SLOT];
    fill(folder, sizeof folder, "%s%s", dir, STARTMENU);
    int a = dos::attributes(folder);
    if (a < 0 || !(a & dos::ATTR_DIR)) return below("%s not found!", folder);

    static char s[2][49];
    static constexpr const char* strs[2] = {s[0], s[1]};
    krx95_strings(dir, s);
    if (!put_fields_into(t.file[F_KRX95], krxres::KRX95_FIELDS, strs, 2)) return;
    if (!put_pif_fields(t, F_PIF95, 2)) return;
    static constexpr u8 files[] = {F_PIF95};
    win_copies(t, folder, files, sizeof files);
}

// ---- the search path ----------------------------------------------------

// Whether a text file holds the line (without regard to case).
bool holds_line(const char* path, const char* line, u16 n) {
    dos::File f(dos::open(path, dos::READ));
    LineFinder lf(line, n);
    char b[64];
    for (int got; f && (got = dos::read(f.handle(), b, sizeof b)) > 0;)
        for (int k = 0; k < got; ++k) lf.put(b[k]);
    return f && lf.end();
}

}  // namespace

void p15(const Target& t) {
    char dir[DIR_SLOT];
    look_up_dir("stdfont.15", "C:\\ET3", dir);
    ask(P15_SCREEN, dir, dir);
    static char s[6][DIR_SLOT];
    static constexpr const char* strs[6] = {s[0], s[1], s[2], s[3], s[4], s[5]};
    glance_strings(t.dir, dir, s);
    put_fields_into(t.file[F_GLANCE], krxres::GLANCE_FIELDS, strs, 6);
}

void osins(const Target& t) {
    for (;;) {
        static constexpr Text menu_texts[] = {
            {24, 10, YELLOW_BLUE, "KRX be compatible with these OS,too"},
            {24, 14, YELLOW_BLUE, "[1] Windows 95"},
            {24, 15, YELLOW_BLUE, "[2] Windows 3.1 / J-Windows"},
            {24, 16, YELLOW_BLUE, "[3] End"},
            {25, 11, YELLOW_BLUE, "Choose what you want to install:"},  // the key echoes after it
        };
        screen(menu_texts, count(menu_texts));
        switch (key_echo()) {
        case '1': w95(t); break;
        case '2': w31(t); break;
        case '3': return;
        }
    }
}

void m_auto(const Target& t) {
    menu();
    for (;;) {
        text(14, 14, WHITE_BLUE, "Do you want add KRX's path to C:\\AUTOEXEC.BAT (Y/N)?");
        u8 c = key_echo();
        if (c == 'N' || c == 'n') return;
        if (c == 'Y' || c == 'y') break;
    }
    const char* name = "C:\\AUTOEXEC.BAT";
    char line[64];
    u16 n = fill(line, sizeof line, "\r\nPATH %s;%%PATH%%\r\n", t.dir);
    if (holds_line(name, line + 2, u16(n - 4))) return;  // there from an earlier installation
    bool opened;
    if (dos::append_file(name, line, n, opened)) {
        bell();
        text(14, 16, RED_BLUE, opened ? "Cannot write %s !!" : "Cannot open %s !!", name);
        con::wait_key();
    }
}

}  // namespace inst
