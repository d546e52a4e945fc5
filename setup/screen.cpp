// The main screen's script, the option values written over it, and the three
// text entries.
#include "dos/console.h"
#include "setup/config.h"
#include "setup/keys.h"
#include "setup/setup.h"

using textscr::Script;

namespace {

constexpr const char* LABELS[13] = {
    "   LoadHigh to UMB   =", "A: Auto Lock Quickly =", "V: VESA support      =",
    "M: Mouse calling     =", "C: System clock      =", "X: Reserved XMS (MB) =",
    "H: Hot Key           =", "L: Hot Load Key      =", "W: Hot Write Key     =",
    "N: Reset 8259        =", "G: Load Key          =", "#: Temp path         =",
    "@: QMB full name     =",
};

constexpr auto build_main() {
    Script<1024> s(0x3F, 0, 0);
    s.rep(28, ' ').text("Korvex SETUP").rep(27, ' ').text("version 5.0").rep(2, ' ');
    s.at(3, 4).attr(0xE0).rep(33, ' ').text("SETUP").rep(32, ' ');
    // The box blank, then the labels over it: shorter than each row in pieces.
    for (u8 r = 4; r <= 18; ++r) s.at(r, 4).attr(0x1F).rep(70, ' ').attr(0x07).rep(2, ' ');  // and its shadow
    s.attr(0x1E);
    for (u8 r = 5; r <= 17; ++r) s.at(r, 9).text(LABELS[r - 5]);
    s.at(19, 6).attr(0x07).rep(70, ' ');
    s.at(20, 4).attr(0xA0).rep(34, ' ').text("Key").rep(33, ' ');
    s.at(21, 4).attr(0x1F).rep(2, ' ').attr(0x5F).text("F3").attr(0x1F).text(": Save and exit   ");
    s.attr(0x5F).text("F4").attr(0x1F).text(": Exit without save").rep(27, ' ');
    s.attr(0x07).rep(2, ' ');
    s.at(22, 6).rep(70, ' ');
    s.at(24, 0).attr(0x3F).rep(50, ' ').text("Designed by Ostrand").rep(11, ' ');
    return s.end();
}

// The script kept at its own length, not at the builder's room.
template <u16 N> struct Bytes {
    u8 b[N];
};
template <u16 N, u16 M> constexpr Bytes<N> cut(const Script<M>& s) {
    Bytes<N> o{};
    for (u16 i = 0; i < N; ++i) o.b[i] = s.b[i];
    return o;
}
constexpr auto MAIN_BIG = build_main();
constexpr auto MAIN = cut<MAIN_BIG.n>(MAIN_BIG);

// Console colours as the option values use them.
u8 fg = 7, bg = 0;
void fore(u8 c) { con::attr(u8(bg << 4 | (fg = c))); }
void back(u8 c) { con::attr(u8((bg = c) << 4 | fg)); }
void at(u8 row, u8 col) { con::go(u8(col + 1), u8(row + 1)); }

void hot(u8 row, s16 code) {
    char name[6];
    getak(u16(u8(code)), name);
    at(row, 56);
    con::print("[%s]", name);
    at(row, 64);
    con::print("(%02X)", unsigned(u8(code)));
}

// Blanks over a field in the current colours, the cursor at its start.
void clear_field(u8 row, u8 col, u8 width) {
    at(row, col);
    con::print("%*s", int(width), "");
    at(row, col);
}

void path_field(u8 row, u8* rec) {
    clear_field(row, 32, 36);
    con::write(rec_text(rec));
}

constexpr auto BAD_TEXT_NOTE = Script<44>(0, 0, 0).text("No blank, <, >, | !!").at(12, 39).text("Old value kept").end();
constexpr auto NO_TEMP_NOTE = Script<44>(0, 0, 0).text("A temp path is needed").at(12, 39).text("Old value kept").end();
constexpr auto LONG_TEXT_NOTE = Script<44>(0, 0, 0).text("Too long for KRX.BAT").at(12, 39).text("Old value kept").end();
constexpr auto BAD_CFG_NOTE_S = Script<44>(0, 0, 0).text("Bad field in KRX.CFG").at(12, 39).text("Default used").end();

// Blanks over the field, then the console's line input at its start.  A text
// that KRX.CFG or KRX.BAT could not carry as it is (or that would make KRX.BAT's
// line 3 longer than DOS reads) leaves the old one, and the next screen says why.
void entry(u8 row, u8 col, u8 width, u8 attr, u8* rec, u8 rec_size, bool needed) {
    u8 w[PATH_REC];
    w[0] = rec[0];
    {
        Drawing d;
        con::attr(attr);
        clear_field(row, col, width);
        con::line_input(w);
    }
    const char* t = rec_text(w);
    if (!text_ok(t)) note = BAD_TEXT_NOTE.data();
    else if (needed && !*t) note = NO_TEMP_NOTE.data();
    else if (!texts_fit(rec, t)) note = LONG_TEXT_NOTE.data();
    else rec_set(rec, rec_size, t);
}

}  // namespace

const u8* const MAIN_SCRIPT = MAIN.b;
const u8* const BAD_CFG_NOTE = BAD_CFG_NOTE_S.data();
const u8* note;

void display() {
    Drawing d;
    const textscr::Cells out = textscr::screen();
    back(1);
    textscr::badge(out, 5, ynf1 == 1);
    textscr::badge(out, 6, ynf2 == 1);
    fore(11);
    at(7, 59);
    if (ynf3 == 3) con::write("Auto");
    else con::print("V%d", ynf3);
    at(8, 59);
    if (ynf4 != 0) con::print("Mode %d", ynf4);
    else fore(12), con::write("OFF    ");
    textscr::badge(out, 9, ynf5 == 1);
    fore(14);
    at(10, 58);
    con::print("[%s]  ", rec_text(buffer));
    hot(11, scanc1);
    hot(12, scanc3);
    hot(13, scanc4);
    textscr::badge(out, 14, ynf7 == 1);
    fore(11);
    at(15, 59);
    con::write(ynf8 == 1 ? "Q16" : "QMB");
    fore(15);
    back(0);
    path_field(16, itmp);
    path_field(17, ifp);
}

void buf_size(u8* rec) { entry(10, 59, 2, 0x1E, rec, XMS_REC, false); }
void temp() { entry(16, 32, 36, 0x0F, itmp, PATH_REC, true); }
void qmbf() { entry(17, 32, 36, 0x0F, ifp, PATH_REC, false); }

void show_win(const u8* message) {
    Drawing d;
    textscr::win(textscr::screen(), message);
}
