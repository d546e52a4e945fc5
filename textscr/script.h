// Screen scripts: a byte string of an initial attribute, a row and a column, then
// commands (00h end, 80h attribute, 81h position, 82h repeat) and plain
// characters.  Both text programs describe their fixed screens this way.
#pragma once
#include "dos/types.h"

namespace textscr {

enum : u8 { S_END = 0x00, S_ATTR = 0x80, S_AT = 0x81, S_REP = 0x82 };

// Builds a script at compile time from texts and positions, so a screen reads
// as what it draws:  constexpr auto s = [] { Script<64> b(0x3F, 0, 0); ...;
// return b.end(); }();   Characters 00h and 80h-82h go through rep(1, ch).
template <u16 N> struct Script {
    u8 b[N] = {};
    u16 n = 0;
    constexpr Script(u8 attr, u8 row, u8 col) { b[0] = attr, b[1] = row, b[2] = col, n = 3; }
    constexpr Script& attr(u8 a) { return op(S_ATTR, a); }
    constexpr Script& at(u8 row, u8 col) { op(S_AT, row); b[n++] = col; return *this; }
    constexpr Script& rep(u8 count, u8 ch) { op(S_REP, count); b[n++] = ch; return *this; }
    constexpr Script& text(const char* s) {
        for (; *s; ++s) {
            u8 c = u8(*s);
            if (c == S_END || (c >= S_ATTR && c <= S_REP)) rep(1, c);
            else b[n++] = c;
        }
        return *this;
    }
    constexpr Script& end() { b[n++] = S_END; return *this; }
    constexpr const u8* data() const { return b; }
    constexpr Script& op(u8 code, u8 arg) { b[n++] = code; b[n++] = arg; return *this; }
};

}  // namespace textscr
