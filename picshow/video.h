// What the files that drive the video hardware share: the geometry and bank
// state of the mode that was set, the video BIOS call, the real ports as the
// register code's seam, and the steps of the mode setting that live apart.
#pragma once
#include "picshow/banks.h"
#include "picshow/modes.h"
#include "picshow/state.h"
#include "dos/farptr.h"
#include "dos/vga.h"

extern u16 screen_height, screen_pitch, screen_segment;
extern BankState bank_state;  // current_bank, ati_port, vesa_shift

// INT 10h with the registers a call needs (buf: ES:DI at the row table's
// room); AX as it comes back.  The VGA state (64 bytes), the VESA controller
// information and then the mode information share that room: each is read
// before the next call, and the table is built after the last.
u16 bios(u16 ax, u16 bx = 0, u16 cx = 0, u16 dx = 0, bool buf = false);

// The VESA BIOS's window function, from the mode information of the VESA
// mode set (vesa.cpp); none before.
extern Far vesa_window_call;

// The real ports, with what the bank and chipset code asks besides.  Each
// file has its own (the type holds nothing): the register code built for it
// stays inside the file, where the compiler may inline it and pass its
// arguments in registers as it could when one file held it all.
namespace {
struct HwIo : vga::Hw {
    void cli() { ::cli(); }
    void sti() { ::sti(); }
    u8 rom(u16 off) { return peekb(Far{SEG_VROM, off}); }
    void vesa_window(u16 pos) {
        if (vesa_window_call.seg) {
            // The BIOS's window function, called far; it may change anything.
            asm volatile("pushal\n\tpushw %%ds\n\tpushw %%es\n\tpushw %%fs\n\tpushw %%gs\n\t"
                         "movw $0x4F05, %%ax\n\txorw %%bx, %%bx\n\t"
                         "lcallw *%1\n\t"
                         "popw %%gs\n\tpopw %%fs\n\tpopw %%es\n\tpopw %%ds\n\tpopal"
                         :
                         : "d"(pos), "m"(vesa_window_call)
                         : "memory");
        } else {
            bios(0x4F05, 0, 0, pos);
        }
    }
};
HwIo io;
}  // namespace

// The row table as it is built, through GS (the drawing sets it afresh).
inline GsPtr<u16> rows() {
    set_gs(rows_seg());
    return gs_ptr<u16>(0);
}

// vesa.cpp: whether a VESA BIOS answers (its controller information then
// fills the row table's room), and whether it lists mode 101h.
bool vesa_present();
bool vesa_lists_101();
// The window and row table of a VESA mode as its mode information gives
// them; the rows built.
u16 vesa_rows(u16 mode);

// palette.cpp: the colours a mode of the table takes, once it is set.
void load_palette(Palette p, u16 depth);

// picfile.cpp: the bytes of picture data from image offset start on that
// were loaded from the program file (0 when none).
u32 stored_bytes(u16 start);
