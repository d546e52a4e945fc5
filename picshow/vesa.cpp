// The VESA BIOS: its presence and mode list, a mode's window and rows, and
// the window function the bank changes call.
#include "picshow/video.h"

namespace {

// 4F00h's controller information, as far as it is read.
struct __attribute__((packed)) VesaInfo {
    char signature[4];  // "VESA" back; "VBE2" in asks for 512 bytes
    u16 version;
    Far oem_name;
    u32 capabilities;
    Far modes;          // the mode numbers, ending in FFFFh
};
static_assert(__builtin_offsetof(VesaInfo, modes) == 0x0E, "VESA controller information layout");

// 4F01h's mode information, as far as it is read.
struct __attribute__((packed)) VesaMode {
    u16 attributes;
    u8 window_a, window_b;
    u16 granularity_kb;  // the steps a window may be placed in
    u16 window_kb;
    u16 window_a_seg, window_b_seg;
    Far window_call;     // the window function, to be called far
    u16 pitch;           // bytes a line
    u16 width, height;
};
static_assert(__builtin_offsetof(VesaMode, granularity_kb) == 0x04, "VESA mode information layout");
static_assert(__builtin_offsetof(VesaMode, window_kb) == 0x06, "VESA mode information layout");
static_assert(__builtin_offsetof(VesaMode, window_call) == 0x0C, "VESA mode information layout");
static_assert(__builtin_offsetof(VesaMode, pitch) == 0x10, "VESA mode information layout");
static_assert(__builtin_offsetof(VesaMode, height) == 0x14, "VESA mode information layout");

#define VESA_WORD(T, f) peekw(Far{rows_seg(), u16(__builtin_offsetof(T, f))})
// A far pointer of the block, stored offset first.
#define VESA_FAR(T, f) Far{VESA_WORD(T, f.seg), VESA_WORD(T, f.off)}

}  // namespace

Far vesa_window_call;

// INT 10h AX = 4F00h: the VESA controller information into the buffer.  Its
// first bytes are cleared so that no "VBE2" left there (the buffer held the
// command tail) asks a newer BIOS for 512 bytes.
bool vesa_present() {
    pokeb(Far{rows_seg(), 0}, 0);
    return bios(0x4F00, 0, 0, 0, true) == 0x004F;
}

bool vesa_lists_101() {
    if (!vesa_present()) return false;
    Far list = VESA_FAR(VesaInfo, modes);
    // A list without its end mark is not walked past 512 entries.
    for (u16 i = 0; i < 512; ++i, list = list + 2) {
        u16 m = peekw(list);
        if (m == 0xFFFF) break;
        if (m == 0x0101) return true;
    }
    return false;
}

u16 vesa_rows(u16 mode) {
    bios(0x4F01, 0, mode, 0, true);
    bank_state.vesa_shift = vesa_shift(VESA_WORD(VesaMode, window_kb), VESA_WORD(VesaMode, granularity_kb));
    vesa_window_call = VESA_FAR(VesaMode, window_call);
    return build_vesa_rows(rows(), vesa_pitch(VESA_WORD(VesaMode, pitch)), VESA_WORD(VesaMode, height));
}
