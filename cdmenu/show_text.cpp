// The menu's text screens: the opening credit animation and the exit text, and
// the key reader of the title screen.
#include "dos/console.h"
#include "dos/format.h"
#include "dos/regs.h"
#include "dos/time.h"
#include "show.h"

namespace {

constexpr char DISTRIBUTOR[] = "Velmora CO.,LTD.";
constexpr char FRAME = char(0xB0);  // light shade

// Out of line (as read_code below): called often, kept once in the program.
__attribute__((noinline)) void put_at(u8 col, u8 row, const char* s) {
    con::go(col, row);
    con::write(s);
}

// The three diagonal runs of the distributor line: for i = 1 to n, column
// col + step * i, row row + i, then a pause.
struct Run {
    u8 n, col;
    s8 step;
    u8 row, ms;
};
constexpr Run RUNS[] = {
    {23, 24, -1, 0, 50},  // column 23, row 1 down to column 1, row 23
    {9, 62, -3, 0, 60},   // column 59, row 1 to column 35, row 9
    {11, 30, 2, 11, 70},  // column 32, row 12 to column 52, row 22
};

}  // namespace

void show_message(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    dos::vhprint(dos::STDOUT, fmt, ap);
    va_end(ap);
}

// Foreground and blink from c; the background stays as it is.
void textcolor(u8 c) { con::attr(u8((con::attr() & 0x70) | (c & 0x8F))); }

__attribute__((noinline)) u8 read_code() {
    Regs r;
    r.ah = 0x07;  // direct console input without echo
    int21(r);
    return r.al;
}

u16 Get_Key() {
    u8 c = read_code();
    return c ? c : read_code();
}

void Show_Main() {
    textcolor(1);
    for (const Run& r : RUNS)
        for (u8 i = 1; i <= r.n; ++i) put_at(u8(r.col + r.step * i), u8(r.row + i), DISTRIBUTOR), wait_ms(r.ms);
    con::go(1, 1);
    textcolor(4);
    const char frame[2] = {FRAME, 0};
    for (u8 c = 1; c <= 79; ++c) put_at(c, 1, frame), put_at(c, 23, frame);
    for (u8 r = 1; r <= 23; ++r) put_at(1, r, frame), put_at(80, r, frame);
}

void End_Show() {
    con::clear();
    textcolor(14);
    put_at(1, 1, "Thanks you support the commercial software.\n");
    put_at(1, 2, "\nIf you have any problem, try call telephone for us.");
    textcolor(4);
    put_at(10, 6, "Velmora CO.,LTD");
    textcolor(129);
    put_at(10, 7, "\nTEL: 555-0100 and FAX: 555-0199\n");
    textcolor(15);
}
