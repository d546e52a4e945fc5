// The menu's text screens: the opening credit animation and the exit text, and
// the key reader of the title screen.
#include "dos/console.h"
#include "dos/regs.h"
#include "dos/time.h"
#include "show.h"

namespace {

constexpr char DISTRIBUTOR[] = "Velmora CO.,LTD.";
constexpr char FRAME = char(0xB0);  // light shade

void put_at(u8 col, u8 row, const char* s) {
    con::go(col, row);
    con::write(s);
}

}  // namespace

// Foreground and blink from c; the background stays as it is.
void textcolor(u8 c) { con::attr(u8((con::attr() & 0x70) | (c & 0x8F))); }

u8 read_code() {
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
    for (u8 i = 1; i <= 23; ++i) put_at(u8(24 - i), i, DISTRIBUTOR), wait_ms(50);
    for (u8 i = 1; i <= 9; ++i) put_at(u8(62 - 3 * i), i, DISTRIBUTOR), wait_ms(60);
    for (u8 i = 1; i <= 11; ++i) put_at(u8(2 * i + 30), u8(i + 11), DISTRIBUTOR), wait_ms(70);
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
