// Console output into B800h, the cursor kept in step with the BIOS cursor so that
// DOS output and ours can be mixed.
#include "console.h"
#include "breaks.h"
#include "farptr.h"
#include "format.h"
#include "regs.h"
#include "str.h"

namespace con {
namespace {

u8 cur_attr = 0x07;
// 0-based, valid inside one output call; laid out as the BIOS gives the
// cursor in DX (column in DL, row in DH), so it goes in and out in one move.
union {
    u16 dx;
    struct {
        u8 x, y;
    };
} cur;

void bios_cursor_get() { cur.dx = bios_video(0x0300); }  // page 0

void bios_cursor_set() { bios_video(0x0200, cur.dx); }

void scroll_up() { bios_video(0x0601, ((ROWS - 1) << 8) | (COLS - 1), u16(cur_attr << 8)); }  // CX 0: from 0,0

void raw_put(char c) {
    switch (c) {
    case '\n': ++cur.y; break;
    case '\r': cur.x = 0; break;
    case '\b': if (cur.x) --cur.x; break;
    case '\a': break;
    default:
        pokew(Far{SEG_TEXT, u16((cur.y * COLS + cur.x) * 2)}, u16(cur_attr << 8 | u8(c)));
        if (++cur.x == COLS) cur.x = 0, ++cur.y;
    }
    if (cur.y == ROWS) {
        scroll_up();
        cur.y = ROWS - 1;
    }
}

void sink_put(Sink*, char c) { raw_put(c); }

Far cell(u8 col, u8 row) { return Far{SEG_TEXT, u16(((row - 1) * COLS + col - 1) * 2)}; }

}  // namespace

void attr(u8 a) { cur_attr = a; }
u8 attr() { return cur_attr; }

void go(u8 col, u8 row) {
    cur.x = col - 1;
    cur.y = row - 1;
    bios_cursor_set();
}

u8 col() {
    bios_cursor_get();
    return cur.x + 1;
}
u8 row() {
    bios_cursor_get();
    return cur.y + 1;
}

void put(char c) {
    bios_cursor_get();
    raw_put(c);
    bios_cursor_set();
}

void write(const char* s) {
    bios_cursor_get();
    while (*s) raw_put(*s++);
    bios_cursor_set();
}

void print(const char* fmt, ...) {
    bios_cursor_get();
    Sink s{sink_put};
    va_list ap;
    va_start(ap, fmt);
    vformat(s, fmt, ap);
    va_end(ap);
    bios_cursor_set();
}

void clear() {
    far_fillw(Far{SEG_TEXT, 0}, u16(cur_attr << 8 | ' '), COLS * ROWS);
    go(1, 1);
}

void text_mode() { bios_video(0x0003); }

void save_rect(u8 left, u8 top, u8 right, u8 bottom, u8* buf) {
    u16 w = (right - left + 1) * 2;
    for (u8 r = top; r <= bottom; ++r, buf += w) far_get(buf, cell(left, r), w);
}

void restore_rect(u8 left, u8 top, u8 right, u8 bottom, const u8* buf) {
    u16 w = (right - left + 1) * 2;
    for (u8 r = top; r <= bottom; ++r, buf += w) far_put(cell(left, r), buf, w);
}

// Ctrl-Break leaves a 0000h in the BIOS's buffer, Ctrl-C a character 03h.
static bool is_break(u16 k) { return k == 0 || u8(k) == 3; }

u16 bios_key() {
    u16 k = 0x0000;
    asm volatile("int $0x16" : "+a"(k));
    if (is_break(k)) brk::raise();
    return k;
}

bool key_ready() {
    u16 ax = 0x0100;
    bool none;
    asm volatile("int $0x16" : "+a"(ax), "=@ccz"(none));
    return !none;
}

u8 getch() {
    static u8 pending;
    if (pending) {
        u8 s = pending;
        pending = 0;
        return s;
    }
    u16 k = bios_key();
    if (k == 0) return 3;  // Ctrl-Break reads as Ctrl-C, as DOS gives it
    u8 ch = u8(k);
    if (ch == 0 || ch == 0xE0) {
        if (k >> 8) {
            pending = u8(k >> 8);
            return 0;
        }
    }
    return ch;
}

u8 wait_key() {
    for (;;) {
        u16 k = bios_key();
        if (is_break(k)) continue;
        brk::clear();
        u8 ch = u8(k);
        return (ch == 0 || ch == 0xE0) && (k >> 8) ? 0 : ch;
    }
}

void flush_keys() {
    while (key_ready()) bios_key();
}

u8 getche() {
    u8 c = getch();
    if (c) put(char(c));
    return c;
}

char* line_input(u8* rec, bool breaks, u16 first) {
    u8 max = rec[0] ? rec[0] - 1 : 0;
    char* text = (char*)rec + 2;
    u8 n = 0;
    for (;;) {
        u16 k = first != NO_KEY ? first : bios_key();
        first = NO_KEY;
        u8 ch = u8(k), sc = u8(k >> 8);
        if (ch == '\r' || (breaks && is_break(k))) break;
        if (ch == '\b' || ((ch == 0 || ch == 0xE0) && sc == 0x4B)) {
            if (n) {
                --n;
                write("\b \b");
            }
        } else if (ch >= ' ' && n < max) {
            text[n++] = char(ch);
            put(char(ch));
        }
    }
    text[n] = 0;
    rec[1] = n;
    return text;
}

}  // namespace con
