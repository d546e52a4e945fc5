// The screen-script interpreter and the primitives around it.
#include "textscr/textscr.h"

namespace textscr {

void pcolor_at(const Cells& out, const u8* s, u8 attr, u8 row, u8 col) {
    u16 at = vaddr(row, col);
    s += 3;
    for (;;) {
        u8 b = *s++;
        switch (b) {
        case S_END: return;
        case S_ATTR: attr = *s++; break;
        case S_AT: at = vaddr(s[0], s[1]); s += 2; break;
        case S_REP:
            for (u8 n = s[0]; n; --n, at += 2) out.put(at, s[1], attr);
            s += 2;
            break;
        default: out.put(at, b, attr); at += 2;
        }
    }
}

void pcolor(const Cells& out, const u8* s) { pcolor_at(out, s, s[0], s[1], s[2]); }

namespace {
constexpr u16 FIRST = vaddr(1, 0), PAST = vaddr(24, 0);  // rows 1 to 23
}

void dim_back(const Cells& out) {
    for (u16 at = FIRST; at < PAST; at += 2) out.set_attr(at, 0x80);
    no_blink();
}

void mk_gro(const Cells& out, const char* text, u16 len) {
    no_blink();
    u16 i = 0;
    for (u16 at = FIRST; at < PAST; at += 2) {
        out.put(at, u8(text[i]), 0x80);
        if (++i == len) i = 0;
    }
}

void fsm(const Cells& out, const u8* main_script) {
    no_blink();
    dim_back(out);
    pcolor(out, main_script);
}

void win(const Cells& out, const u8* message) {
    pcolor(out, WIN_SCRIPT.data());
    pcolor_at(out, message, 0x3F, 11, 39);
}

void win_text(const Cells& out, const char* text) {
    pcolor(out, WIN_SCRIPT.data());
    u16 at = vaddr(11, 39);
    for (; *text; ++text, at += 2) out.put(at, u8(*text), 0x3F);
}

void badge(const Cells& out, u8 row, bool on) {
    const u8* s = on ? ON_SCRIPT.data() : OFF_SCRIPT.data();
    pcolor_at(out, s, s[0], row, s[2]);
}

void put_attr(const Cells& out, u8 left, u8 top, u8 right, u8 bottom, const u8* cells) {
    u16 at = vaddr(u8(top - 1), u8(left - 1));
    for (u8 c = left; c <= right; ++c, at += 2, cells += 2) out.set_attr(at, cells[1]);
}

}  // namespace textscr
