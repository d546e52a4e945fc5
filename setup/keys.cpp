// The key-name table and the key queue.
#include "setup/keys.h"

volatile u8 key_buf[KEY_BUF_SIZE];

u8 kq_take(volatile u8* q) {
    u8 c = q[0];
    if (!c) return 0;
    for (u8 i = 0; i + 1 < KEY_BUF_SIZE; ++i) q[i] = q[i + 1];
    q[KEY_BUF_SIZE - 1] = 0;
    return c;
}

u8 capture_code(u8 prev, u8 b) {
    if (b >= 0x80 || (prev == 0xE0 && (b == 0x2A || b == 0x36))) return 0;
    return b;
}

namespace {

// The name of each code from 01h on, five characters each, in scan-code order;
// null where a code has none of its own.  Codes past 58h come from larger
// keyboards: a capture delivers them with the E0h prefix dropped, so the
// Windows and menu keys come as 5Bh-5Dh.
constexpr u8 NAMED = 0x63;
constexpr const char* NAMES[NAMED] = {
    " Esc ", "  1  ", "  2  ", "  3  ", "  4  ", "  5  ", "  6  ", "  7  ", "  8  ", "  9  ",
    "  0  ", "  -  ", "  =  ",                                                      // 01h-0Dh
    "Bksp ", " Tab ", "  Q  ", "  W  ", "  E  ", "  R  ", "  T  ", "  Y  ", "  U  ", "  I  ",
    "  O  ", "  P  ", "  [  ", "  ]  ", "Enter", "Ctrl ",                           // 0Eh-1Dh
    "  A  ", "  S  ", "  D  ", "  F  ", "  G  ", "  H  ", "  J  ", "  K  ", "  L  ", "  ;  ",
    "  '  ", "  `  ",                                                               // 1Eh-29h
    "LShif", "  \\  ", "  Z  ", "  X  ", "  C  ", "  V  ", "  B  ", "  N  ", "  M  ", "  ,  ",
    "  .  ", "  /  ", "RShif",                                                      // 2Ah-36h
    "  *  ", " Alt ", "Space", "CapsL",                                             // 37h-3Ah
    " F1  ", " F2  ", " F3  ", " F4  ", " F5  ", " F6  ", " F7  ", " F8  ", " F9  ", " F10 ",
    "NumLo", "ScroL", "Home7", " Up8 ", "PgUp9", "  -  ", "Left4", "Cent5", "Righ6", "  +  ",
    "End1 ", "Down2", "PgDn3", "Ins0 ", "Del. ",                                    // 45h-53h
    "?????", "?????", "?????",                                                      // 54h-56h
    " F11 ", " F12 ",                                                               // 57h-58h
    "KP = ", nullptr, "LWin ", "RWin ", "Menu ", "Power", "Sleep",                  // 59h-5Fh
    nullptr, nullptr, nullptr, "Wake ",                                             // 60h-63h
};

// The names as the program keeps them: most are one character between two
// blanks each side, and a byte holds that character; the others are kept once
// each, five characters without a terminator, and the byte holds 80h + their
// place.
constexpr bool one_char(const char* s) { return s[0] == ' ' && s[1] == ' ' && s[3] == ' ' && s[4] == ' '; }
constexpr bool same(const char* a, const char* b) {
    for (u8 i = 0; i < 5; ++i)
        if (a[i] != b[i]) return false;
    return true;
}
constexpr bool longer(const char* s) { return s && !one_char(s); }

// The longer names, each once, in the order they first come.
struct Distinct {
    char name[NAMED][5];
    u8 n;
    constexpr u8 find(const char* s) const {
        u8 k = 0;
        while (k < n && !same(name[k], s)) ++k;
        return k;
    }
};
constexpr Distinct distinct() {
    Distinct d{};
    for (const char* s : NAMES)
        if (longer(s) && d.find(s) == d.n) {
            for (u8 j = 0; j < 5; ++j) d.name[d.n][j] = s[j];
            ++d.n;
        }
    return d;
}
constexpr Distinct DISTINCT = distinct();
static_assert(DISTINCT.n < 0x80, "a place must fit beside the 80h mark");

struct KeyTable {
    u8 key[NAMED];  // the character, 80h + a place in longer, or 0: no name
    char longer[DISTINCT.n][5];
};
constexpr KeyTable pack() {
    KeyTable t{};
    for (u8 k = 0; k < DISTINCT.n; ++k)
        for (u8 j = 0; j < 5; ++j) t.longer[k][j] = DISTINCT.name[k][j];
    for (u8 i = 0; i < NAMED; ++i)
        if (longer(NAMES[i])) t.key[i] = u8(0x80 | DISTINCT.find(NAMES[i]));
        else if (NAMES[i]) t.key[i] = u8(NAMES[i][2]);
    return t;
}
constexpr KeyTable KEYS = pack();

constexpr char HEX[] = "0123456789ABCDEF";

void copy5(char* d, const char* s) {
    for (u8 i = 0; i < 5; ++i) d[i] = s[i];
    d[5] = 0;
}

}  // namespace

void getak(u16 code, char* dest) {
    u8 k = code >= 1 && code <= NAMED ? KEYS.key[code - 1] : 0;
    if (k >= 0x80) return copy5(dest, KEYS.longer[k - 0x80]);
    if (k) {
        copy5(dest, "     ");
        dest[2] = char(k);
        return;
    }
    if (code > 0xFF || code == 0) return copy5(dest, "?????");
    copy5(dest, "Key??");
    dest[3] = HEX[code >> 4];
    dest[4] = HEX[code & 15];
}
