// The arrow pointer on the text screen, driven by the mouse driver's event
// calls.  MOUSE_SUB runs at interrupt time: it makes no DOS call and no console
// call that keeps state, stays idle while DOS is busy or while the main flow is
// drawing, and hands clicks over as scan codes in key_buf.  The pointer needs a
// VGA (its glyphs live in the character generator, through registers that only
// a VGA lets us read back) and a mouse driver; without either the program runs
// on the keyboard alone.
#include "dos/console.h"
#include "dos/farptr.h"
#include "dos/io.h"
#include "dos/regs.h"
#include "dos/vga.h"
#include "dos/vector.h"
#include "setup/keys.h"
#include "setup/pointer.h"
#include "setup/setup.h"

namespace {

Far IndosPtr;
u8 VGAreg[vga::PLANE2_REGS];
u8 VGAidx[2];  // the index registers, so an interrupted BIOS sequence goes on right
bool have_mouse;     // started: the handler is in, the glyphs are ours
u8 saved_glyphs[4][GLYPH_ROWS];  // DBh-DEh as they were, in MBitMap's layout
volatile u8 in_sub;

constexpr u16 EV_PRESS = 0x02 | 0x08 | 0x20;  // left, right, middle pressed


// No driver behind a vector of 0000:0000: calling through it would run the
// vector table as code.  (A vector at an IRET answers the reset with AX = 0,
// which is "no driver" too.)
bool driver_vector() { return peek<u32>(Far{0, 0x33 * 4}) != 0; }

// INT 10h AX=1A00h: the display combination code of a VGA (07h mono, 08h
// colour); adapters before the VGA do not know the function.
bool is_vga() {
    Regs r;
    r.ax = 0x1A00;
    int10(r);
    return r.al == 0x1A && (r.bl == 0x07 || r.bl == 0x08);
}

u16 MuReset() {
    Regs r;
    r.ax = 0x0000;
    int33(r);
    return r.ax != 0;
}

void MuMotion(s16& dx, s16& dy) {
    u16 bx, cx, dx_;
    mouse_call(0x000B, bx, cx, dx_);
    dx = s16(cx);
    dy = s16(dx_);
}

u16 MuButtom() {
    u16 bx, cx, dx;
    mouse_call(0x0003, bx, cx, dx);
    return bx;
}

void set_events(u16 mask) {
    Regs r;
    r.ax = 0x000C;
    r.cx = mask;
    r.es = this_seg();
    r.dx = u16(u32(mouse_entry));
    int33(r);
}

KRX_ASMCALL void on_event(u16, u16, u16, u16);

}  // namespace

// Plane 2 (the character generator) at A000h, every register it takes kept.
void changeVGAreg() { vga::plane2_open(vga::hw, VGAreg, VGAidx); }
void RestoreVGAreg() { vga::plane2_close(vga::hw, VGAreg, VGAidx); }

// The four cells of the block at a cell, into covertext (plain far reads,
// safe at interrupt time).
void zGetText(s16 col, s16 row) {
    u16 at = textscr::vaddr(u8(row), u8(col));
    set_gs(SEG_TEXT);
    for (u8 i = 0; i < 4; ++i) {
        GsPtr<u16> cell = gs_ptr<u16>(u16(at + (i & 1) * 2 + (i >> 1) * textscr::ROW_BYTES));
        u16 w = *cell;
        covertext[i * 2] = u8(w), covertext[i * 2 + 1] = u8(w >> 8);
    }
}

// Only the characters of the four cells; the attributes stay.
void zPutText(s16 col, s16 row, const u8* cells) {
    set_gs(SEG_TEXT);
    GsPtr<u8> at = gs_ptr<u8>(textscr::vaddr(u8(row), u8(col)));
    at[0] = cells[0], at[2] = cells[2];
    at[textscr::ROW_BYTES] = cells[4], at[textscr::ROW_BYTES + 2] = cells[6];
}

// The glyph of character c in plane 2 (which must be open), and a glyph's rows
// here: one is copied into the other as a block of words.
Far glyph_at(u8 c) { return Far{SEG_VGA, u16(c * 32)}; }
Far here(const u8* rows) { return Far{this_seg(), u16(u32(rows))}; }
void glyph_in(u8* rows, u8 c) { far_copyw(here(rows), glyph_at(c), GLYPH_ROWS / 2); }

// The four pointer glyphs from or into rows laid out as MBitMap, with plane 2
// open.
__attribute__((noinline)) void glyph_rows(u8 (*rows)[GLYPH_ROWS], bool put) {
    for (u8 g = 0; g < 4; ++g) {
        if (put) far_copyw(glyph_at(u8(PTR_TL + g)), here(rows[g]), GLYPH_ROWS / 2);
        else glyph_in(rows[g], u8(PTR_TL + g));
    }
}

void glyphs(u8 (*rows)[GLYPH_ROWS], bool put) {
    changeVGAreg();
    glyph_rows(rows, put);
    RestoreVGAreg();
}


// The four cells of the block at the current cell: a character that is not
// the pointer's is what the program drew there since, and becomes the covered
// text; with put_back a pointer character gives way to the covered text.
void sync_cover(bool put_back) {
    set_gs(SEG_TEXT);
    GsPtr<u8> at = gs_ptr<u8>(textscr::vaddr(u8(mouse_y), u8(mouse_x)));
    for (u8 i = 0; i < 4; ++i) {
        GsPtr<u8> cell = at + (i & 1) * 2 + (i >> 1) * textscr::ROW_BYTES;
        u8 c = *cell;
        if (!is_ptr_char(c)) covertext[i * 2] = c;
        else if (put_back) *cell = covertext[i * 2];
    }
}

void press_mouse() {
    click_keys(mouse_x, mouse_y, s16(line - 1), a_win == 1, key_buf, KEY_BUF_SIZE);
}

void MOUSE_SUB(u16 events) {
    if (!have_mouse || peekb(IndosPtr) != 0 || drawing || in_sub) return;
    in_sub = 1;
    s16 dx, dy;
    MuMotion(dx, dy);
    mouse_move(dx, dy);
    s16 nx = s16(M_X / 8), ny = s16(M_Y / 16);
    sync_cover(false);
    if (nx != mouse_x || ny != mouse_y) {
        zPutText(mouse_x, mouse_y, covertext);
        zGetText(nx, ny);
        mouse_x = nx, mouse_y = ny;
    }
    // Plane 2 is open only between these two calls, once an event; the text
    // buffer is not reachable meanwhile, and nothing else runs here.
    changeVGAreg();
    SetMBitMap(glyph_in);
    glyph_rows(MBitMap, true);
    RestoreVGAreg();
    // A press counts even when the button is up again by the time the driver
    // calls us (a short click under a busy driver), so no click is lost.
    buttom = MuButtom();
    if ((buttom || (events & EV_PRESS)) && !mouse_rekey) {
        mouse_rekey = 1;
        press_mouse();
    }
    if (!buttom) {
        zPutText(mouse_x, mouse_y, mousetext);
        mouse_rekey = 0;
    }
    in_sub = 0;
}

namespace {
// The entry stub pushes the driver's four registers and calls the handler the
// C way, whatever convention the program itself is built with.
KRX_ASMCALL void on_event(u16 events, u16, u16, u16) { MOUSE_SUB(events); }
}  // namespace

void start_mouse() {
    Regs r;
    r.ah = 0x34;  // the InDOS flag's address
    int21(r);
    IndosPtr = Far{r.es, r.bx};
    if (!driver_vector() || !is_vga() || !MuReset()) return;
    glyphs(saved_glyphs, false);
    zGetText(mouse_x, mouse_y);
    have_mouse = true;
    MOUSE_SUB(0);
    mouse_handler = on_event;
    set_events(0x1F);
}

void end_mouse() {
    if (!have_mouse) return;
    have_mouse = false;  // from here on an event that still comes does nothing
    if (MuReset()) set_events(0);
    // The characters under the pointer back, and the glyphs as they were, so
    // nothing of the pointer stays on a screen that is not cleared.
    sync_cover(true);
    glyphs(saved_glyphs, true);
}