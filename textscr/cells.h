// The 80x25 colour text buffer as the screen scripts see it: cells addressed by
// their byte offset (row * 160 + column * 2), character then attribute.  On DOS
// it is the buffer at B800h; on the host a RAM copy of it, so tests read cells.
#pragma once
#include "dos/types.h"
#ifdef KRX_DOS
#include "dos/farptr.h"
#endif

namespace textscr {

constexpr u16 ROW_BYTES = 160;
constexpr u16 SCREEN_BYTES = 4000;  // 80 x 25 cells

// Address of the cell at 0-based row and column; no range check.
constexpr u16 vaddr(u8 row, u8 col) { return u16(row * ROW_BYTES + col * 2); }

struct Cells {
#ifdef KRX_DOS
    void put(u16 off, u8 ch, u8 a) const { pokew(Far{SEG_TEXT, off}, u16(a << 8 | ch)); }
    u8 ch(u16 off) const { return peekb(Far{SEG_TEXT, off}); }
    void set_attr(u16 off, u8 a) const { pokeb(Far{SEG_TEXT, u16(off + 1)}, a); }
#else
    u8* ram;  // SCREEN_BYTES; writes beyond it are dropped
    void put(u16 off, u8 ch, u8 a) const {
        if (off + 1 < SCREEN_BYTES) ram[off] = ch, ram[off + 1] = a;
    }
    u8 ch(u16 off) const { return off < SCREEN_BYTES ? ram[off] : 0; }
    void set_attr(u16 off, u8 a) const {
        if (off + 1 < SCREEN_BYTES) ram[off + 1] = a;
    }
#endif
};

#ifdef KRX_DOS
constexpr Cells screen() { return Cells{}; }
#endif

}  // namespace textscr
