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

constexpr char KEY_NAMES[KEY_NAMES_COUNT][6] = {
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
};

namespace {

// Keys of 104-key and other larger keyboards that a capture can deliver (the
// E0h prefix is dropped, so the Windows and menu keys come as 5Bh-5Dh).
struct ExtraName {
    u8 code;
    char name[6];
};
constexpr ExtraName EXTRA_NAMES[] = {
    {0x59, "KP = "}, {0x5B, "LWin "}, {0x5C, "RWin "}, {0x5D, "Menu "},
    {0x5E, "Power"}, {0x5F, "Sleep"}, {0x63, "Wake "},
};

constexpr char HEX[] = "0123456789ABCDEF";

void copy5(char* d, const char* s) {
    for (u8 i = 0; i < 5; ++i) d[i] = s[i];
    d[5] = 0;
}

}  // namespace

void getak(u16 code, char* dest) {
    if (code >= 1 && code <= KEY_NAMES_COUNT) return copy5(dest, KEY_NAMES[code - 1]);
    for (const ExtraName& e : EXTRA_NAMES)
        if (e.code == code) return copy5(dest, e.name);
    if (code > 0xFF || code == 0) return copy5(dest, "?????");
    copy5(dest, "Key??");
    dest[3] = HEX[code >> 4];
    dest[4] = HEX[code & 15];
}
