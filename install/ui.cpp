// The installer's screen: texts in the "Action" box, keys, the bell and the
// path screens with their refusals.
#include "dos/breaks.h"
#include "dos/console.h"
#include "dos/file.h"
#include "dos/time.h"
#include "install/install.h"
#include "install/dirs.h"
#include "install/text.h"
#include "install/screen.h"
#include "textscr/textscr.h"

namespace inst {

void menu() {
    con::attr(WHITE_BLUE);
    textscr::pcolor(textscr::screen(), MENU_SCRIPT.data());
}

// Every text stays inside the "Action" box, whose columns the redraws restore:
// one that would run past its right edge starts further left, and one wider
// than the box is cut.
constexpr u8 BOX_LEFT = 13, BOX_RIGHT = 67;

u8 text(u8 col, u8 row, u8 attr, const char* fmt, ...) {
    char line[BOX_RIGHT - BOX_LEFT + 2];
    va_list ap;
    va_start(ap, fmt);
    u8 n = u8(vfill(line, sizeof line, fmt, ap));
    va_end(ap);
    if (col + n > BOX_RIGHT + 1) col = u8(BOX_RIGHT + 1 - n);
    con::attr(attr);
    con::go(col, row);
    con::write(line);
    return col;
}

void screen(const Text* t, u8 n, u16 number) {
    menu();
    for (; n; --n, ++t) text(t->col, t->row, t->attr, t->s, unsigned(number));
}

// A short tone on the speaker: what the BIOS does for 07h, without its
// character output.
void bell() { beep(880, 120); }

u8 key_echo() {
    u8 c = con::wait_key();
    if (c) con::put(char(c));
    return c;
}

u8 fault_col = 25;

void fail_key(const char* then) {
    text(fault_col, 14, WHITE_BLUE, "Press any key %s", then);
    con::wait_key();
}

void below(const char* fmt, const char* path) {
    text(con::col(), u8(con::row() + 2), WHITE_BLACK, fmt, path);
    con::wait_key();
}

namespace {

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

// The empty input field, in its own colour.
void blanks(u8 col, u8 row, u8 attr, u8 n) {
    con::attr(attr);
    con::go(col, row);
    while (n--) con::put(' ');
}

DirFault vet(char* d, const PathScreen& p) {
    drop_slash(d);
    DirFault f = check_dir(d, p.limit, !p.target);
    if (f) return f;
    if (p.target && to_upper(d[0]) == own_drive) return DIR_OWN;
    int a = dos::attributes(d);
    return a >= 0 && !(a & dos::ATTR_DIR) ? DIR_FILE : DIR_OK;
}

}  // namespace

void ask(const PathScreen& p, const char* dflt, char* out) {
    LineRec<46> rec;
    char d[sizeof rec.text];
    u16 first = con::NO_KEY;
    for (;;) {
        screen(p.own, p.n_own, p.limit);
        text(17, 16, YELLOW_BLUE, "(Default is %s)", dflt);
        blanks(17, 15, WHITE_BLACK, p.width);
        con::go(17, 15);
        rec.allow(p.width);
        con::line_input(rec, true, first);
        brk::check();  // Ctrl-C or Ctrl-Break at a typed path ends the run
        str_copy(d, rec.len ? rec.text : dflt, sizeof d);
        DirFault f = vet(d, p);
        if (!f) {
            str_copy(out, d, p.limit + 1u);
            return;
        }
        text(17, 18, RED_BLUE, "%s path ", p.what);
        char why[48];
        fill(why, sizeof why, DIR_TEXT[f], p.limit);
        con::write(why);
        // The key that clears the refusal is the first of the next answer (a
        // break ends the run there, as in the field); an Enter only clears
        // it, so that one meant as "seen" never takes the default unasked.
        first = con::bios_key();
        if (u8(first) == '\r') first = con::NO_KEY;
    }
}

}  // namespace inst
