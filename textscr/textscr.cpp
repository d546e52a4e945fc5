// The screen-script interpreter and the primitives around it.
#include "textscr/textscr.h"

namespace textscr {

#ifdef KRX_DOS
// The interpreter with the text buffer in ES and the attribute in AH: a
// character costs a lodsb and a stosw, a repeat one rep stosw.  The redraw
// runs it over most of the screen.
__attribute__((noinline)) void pcolor_at(const Cells&, const u8* s, u8 attr, u8 row, u8 col) {
    // The start comes from the arguments, not from the script's header, whose three bytes are
    // skipped. The attribute sits in the high byte because stosw stores AL, the character, first
    // and AH after it.
    u16 ax = u16(attr << 8), di = vaddr(row, col);
    const u8* si = s + 3;
    // Bytes from 01h to 7Fh leave the tests early, and those above 82h jump back to be drawn as
    // characters. The position command multiplies in AX, which destroys AH, so BL keeps the
    // attribute meanwhile. ES is pushed and popped because the operand lists do not mention it.
    asm volatile(
        "push %%es\n\t"
        "movw $0xB800, %%dx\n\t"
        "movw %%dx, %%es\n"
        "1: lodsb\n\t"
        "cmpb $0x80, %%al\n\t"
        "jae 3f\n\t"
        "testb %%al, %%al\n\t"
        "jz 9f\n"
        "2: stosw\n\t"
        "jmp 1b\n"
        "3: cmpb $0x82, %%al\n\t"
        "ja 2b\n\t"
        "je 5f\n\t"
        "cmpb $0x81, %%al\n\t"
        "je 4f\n\t"
        "lodsb\n\t"  // attribute
        "movb %%al, %%ah\n\t"
        "jmp 1b\n"
        "4: movb %%ah, %%bl\n\t"  // position: row * 160 + column * 2
        "lodsb\n\t"
        "movb $160, %%dl\n\t"
        "mulb %%dl\n\t"
        "movw %%ax, %%di\n\t"
        "lodsb\n\t"
        "xorb %%ah, %%ah\n\t"
        "addw %%ax, %%di\n\t"
        "addw %%ax, %%di\n\t"
        "movb %%bl, %%ah\n\t"
        "jmp 1b\n"
        "5: lodsb\n\t"  // repeat: count, character
        "movzbw %%al, %%cx\n\t"
        "lodsb\n\t"
        "rep stosw\n\t"
        "jmp 1b\n"
        "9: pop %%es"
        : "+a"(ax), "+D"(di), "+S"(si)
        :
        : "bx", "cx", "dx", "memory", "cc");
}
#else
// The position is a plain byte offset, so a run passes from column 79 to column 0 of the next row
// by itself: row 5, column 78 is 956, and two cells later 960 is row 6, column 0.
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
            // A count of 0 draws nothing, yet both argument bytes are still skipped. The character
            // is taken as data, so 00h and 80h to 82h can be drawn this way.
            for (u8 n = s[0]; n; --n, at += 2) out.put(at, s[1], attr);
            s += 2;
            break;
        default: out.put(at, b, attr); at += 2;
        }
    }
}

#endif

void pcolor(const Cells& out, const u8* s) { pcolor_at(out, s, s[0], s[1], s[2]); }

namespace {
// Offsets 160 up to but not including 3840, which is 1840 cells.
constexpr u16 FIRST = vaddr(1, 0), PAST = vaddr(24, 0);  // rows 1 to 23
}

#ifdef KRX_DOS
// Eight attributes a round: the loop's own cost shared out.
void dim_back(const Cells&) {
    // A round covers 16 bytes, so the range must divide evenly: 3680 / 16 = 230 rounds.
    static_assert((PAST - FIRST) % 16 == 0);
    u16 di = FIRST, cx = (PAST - FIRST) / 16;
    set_fs(SEG_TEXT);
    asm volatile(
        "1: movb $0x80, %%fs:1(%%di)\n\t"
        "movb $0x80, %%fs:3(%%di)\n\t"
        "movb $0x80, %%fs:5(%%di)\n\t"
        "movb $0x80, %%fs:7(%%di)\n\t"
        "movb $0x80, %%fs:9(%%di)\n\t"
        "movb $0x80, %%fs:11(%%di)\n\t"
        "movb $0x80, %%fs:13(%%di)\n\t"
        "movb $0x80, %%fs:15(%%di)\n\t"
        "addw $16, %%di\n\t"
        "loop 1b"
        : "+D"(di), "+c"(cx)
        :
        : "memory", "cc");
    no_blink();
}
#else
void dim_back(const Cells& out) {
    for (u16 at = FIRST; at < PAST; at += 2) out.set_attr(at, 0x80);
    no_blink();
}
#endif

// Needs len to be at least 1 and no more than the characters in text, since the index restarts
// only on reaching len.
void mk_gro(const Cells& out, const char* text, u16 len) {
    no_blink();
    u16 i = 0;
    for (u16 at = FIRST; at < PAST; at += 2) {
        out.put(at, u8(text[i]), 0x80);
        if (++i == len) i = 0;
    }
}

// The script comes last, so its cells keep their own colours over the dimmed rows.
void fsm(const Cells& out, const u8* main_script) {
    no_blink();
    dim_back(out);
    pcolor(out, main_script);
}

void win(const Cells& out, const u8* message) {
    pcolor(out, WIN_SCRIPT.data());
    pcolor_at(out, message, 0x3F, 11, 39);
}

// Unlike win, takes the bytes as plain characters up to the terminating zero, with no commands. An
// empty text leaves just the window.
void win_text(const Cells& out, const char* text) {
    pcolor(out, WIN_SCRIPT.data());
    u16 at = vaddr(11, 39);
    for (; *text; ++text, at += 2) out.put(at, u8(*text), 0x3F);
}

// Takes attribute and column from the script's header and replaces the row alone.
void badge(const Cells& out, u8 row, bool on) {
    const u8* s = on ? ON_SCRIPT.data() : OFF_SCRIPT.data();
    pcolor_at(out, s, s[0], row, s[2]);
}

// Coordinates count from 1. The second byte of a saved pair is the attribute; the first is passed
// over.
void put_attr(const Cells& out, u8 left, u8 top, u8 right, u8 bottom, const u8* cells) {
    u16 at = vaddr(u8(top - 1), u8(left - 1));
    for (u8 c = left; c <= right; ++c, at += 2, cells += 2) out.set_attr(at, cells[1]);
}

}  // namespace textscr
