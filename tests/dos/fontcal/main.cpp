// Known screens for the emulator tests' own checks: the font and palette
// calibration screen, a pattern of every character in many attributes, a key
// echo, a mouse position display, a mode 13h DAC ramp, and an exit with a given
// code.  The first word of the command tail picks one; none means calibration.
#include "dos/console.h"
#include "dos/farptr.h"
#include "dos/file.h"
#include "dos/format.h"
#include "dos/io.h"
#include "dos/vga.h"
#include "dos/process.h"
#include "dos/regs.h"
#include "dos/str.h"

namespace {

constexpr u16 CELLS = 80 * 25;

char tail[128];
u16 text_seg = SEG_TEXT;

bool is(const char* word) {
    const char* t = tail[0] == ' ' ? tail + 1 : tail;
    u16 n = u16(strlen(word));
    return strncmp(t, word, n) == 0 && (t[n] == 0 || t[n] == ' ');
}

void put_cell(u16 row, u16 col, u8 ch, u8 attr) {
    pokew(Far{text_seg, u16((row * 80 + col) * 2)}, u16(attr << 8 | ch));
}

void put_text(u16 row, u16 col, const char* s, u8 attr = 0x07) {
    for (; *s; ++s) put_cell(row, col++, u8(*s), attr);
}

// Text mode with attribute bit 7 as bright background and no cursor.  The
// Hercules machine stays in its mode 7 at B000h.
void text_mode() {
    Regs r;
    r.ah = 0x0F;
    int10(r);
    bool mono = r.al == 7;
    if (mono) text_seg = SEG_MONO;
    else con::text_mode();
    r = Regs();
    r.ax = 0x1003;  // EGA and VGA BIOS: blink off
    r.bl = 0x00;
    int10(r);
    r = Regs();
    r.ah = 0x12;    // EGA information; BL stays 10h on CGA and MDA
    r.bl = 0x10;
    int10(r);
    if (r.bl == 0x10) {
        // Mode control register: text 80x25, video on, blink off.
        if (mono) outb(Port{0x3B8}, 0x08);
        else outb(Port{0x3D8}, 0x09);
    }
    r = Regs();
    r.ah = 0x01;
    r.cx = 0x2000;  // cursor start line with bit 5: hidden
    int10(r);
    far_fillw(Far{text_seg, 0}, 0x0020, CELLS);
}

// Rows 0-3: codes 0..255 in 0Fh, 64 a row.  Row 5: blanks on background 0..15.
// Row 6: DBh in foreground 0..15 on black.  Cell (24,79): DBh in 0Fh, drawn last.
void calibrate() {
    for (u16 c = 0; c < 256; ++c) put_cell(c / 64, c % 64, u8(c), 0x0F);
    for (u16 i = 0; i < 16; ++i) {
        put_cell(5, i, ' ', u8(i << 4));
        put_cell(6, i, 0xDB, u8(i));
    }
    put_cell(24, 79, 0xDB, 0x0F);
}

// Cell i holds code i & 255 in attribute (i*13 + (i>>8)*71 + 31) & 255, so every
// code shows in seven or eight attributes, bright backgrounds among them.
void pattern() {
    for (u16 i = 0; i < CELLS; ++i) put_cell(i / 80, i % 80, u8(i), u8(i * 13 + (i >> 8) * 71 + 31));
}

// Each key as the enhanced keyboard read gives it (INT 16h AH=10h: F11, F12 and
// the grey keys too, E0h in the character of a grey key), scan code and
// character in hex ("1C0D "), from row 2 on.  Esc ends with the number of keys
// before it as the exit code.
int keys() {
    put_text(0, 0, "KEYS");
    u16 n = 0;
    for (;;) {
        Regs r;
        r.ah = 0x10;
        int16(r);
        u16 k = r.ax;
        if ((k & 0xFF) == 0x1B) return n;
        char hex[8];
        snformat(hex, sizeof hex, "%04X", k);
        put_text(u16(2 + n / 16), u16((n % 16) * 5), hex);
        ++n;
    }
}

// Row 0: "X=xxxx Y=yyyy B=bbbb" from INT 33h AX=0003h, in hex.  Any key but Esc
// also writes the line to MOUSE.TXT; Esc ends.  "mouse 13" runs in mode 13h.
int mouse(bool graphics) {
    Regs r;
    r.ax = 0x0000;
    int33(r);
    if (r.ax != 0xFFFF) {
        put_text(1, 0, "NO MOUSE");
        con::bios_key();
        return 1;
    }
    if (graphics) {
        r = Regs();
        r.ax = 0x0013;
        int10(r);
    } else {
        put_text(1, 0, "MOUSE");
    }
    for (;;) {
        r = Regs();
        r.ax = 0x0003;
        int33(r);
        char line[32];
        snformat(line, sizeof line, "X=%04X Y=%04X B=%04X", r.cx, r.dx, r.bx);
        if (!graphics) put_text(0, 0, line);
        if (!con::key_ready()) continue;
        if ((con::bios_key() & 0xFF) == 0x1B) break;
        dos::write_or_none("MOUSE.TXT", line, u16(strlen(line)));
    }
    if (graphics) con::text_mode();
    return 0;
}

// Mode 13h.  DAC entry i: (i,0,0) below 64, (0,i-64,0) below 128, (0,0,i-128)
// below 192, then (j, 63-j, 3j & 63) with j = i-192.  Pixel (x,y): (3x+5y) & 255.
void dac() {
    Regs r;
    r.ax = 0x0013;
    int10(r);
    vga::dac_write_index(vga::hw, 0);
    for (u16 i = 0; i < 256; ++i) {
        u8 v = u8(i & 63), red = 0, green = 0, blue = 0;
        if (i < 64) red = v;
        else if (i < 128) green = v;
        else if (i < 192) blue = v;
        else red = v, green = u8(63 - v), blue = u8((3 * v) & 63);
        vga::dac_data(vga::hw, red);
        vga::dac_data(vga::hw, green);
        vga::dac_data(vga::hw, blue);
    }
    set_gs(SEG_VGA);
    GsPtr<u8> vram = gs_ptr<u8>(0);
    for (u16 y = 0; y < 200; ++y)
        for (u16 x = 0; x < 320; ++x) vram[y * 320 + x] = u8(3 * x + 5 * y);
    con::bios_key();
    con::text_mode();
}

// The number after the first word: "exit 255".
u8 number() {
    const char* t = tail[0] == ' ' ? tail + 1 : tail;
    while (*t && *t != ' ') ++t;
    u16 n = 0;
    while (*t == ' ') ++t;
    for (; *t >= '0' && *t <= '9'; ++t) n = u16(n * 10 + (*t - '0'));
    return u8(n);
}

}  // namespace

int main() {
    dos::cmd_tail(tail);
    if (is("exit")) return number();
    if (is("dac")) {
        dac();
        return 0;
    }
    text_mode();
    if (is("keys")) return keys();
    if (is("mouse")) return mouse(false);
    if (is("mouse13")) return mouse(true);
    if (is("pattern")) pattern();
    else calibrate();
    con::bios_key();
    return 0;
}
