// The run-length code of picshow's embedded rows and of 256-colour PCX files,
// written once: a byte C0h to FFh is a run (its low six bits the count, 0 to
// 63, then the value), any other byte stands for itself.
//
// One row is decoded against its own limits:
//   left   the bytes the row still decodes to;
//   store  the bytes of them still stored (the clip); the rest is read and
//          counted, never written;
//   end    what a run that reaches the row's end does:
//            Cut    the rest of it is dropped and the next row starts with
//                   the next code; a row of no bytes reads nothing (picshow);
//            Carry  it is stored whole, up to the clip, and every row reads
//                   at least one code, as PCX readers take it (cdmenu).
// A run of count 0 reads its value byte and stores nothing.  When the stored
// bytes end before the row does, decoding stops in front of the code that
// is not whole, so a caller with a refilled buffer goes on from there.
//
// decode() below is the model: the host tests, the fuzzers and the host
// tools use it, and rle_row (rle/rle.S) does exactly what it does under DOS.
#pragma once
#include "dos/types.h"

namespace rle {

constexpr u8 RUN = 0xC0;     // the first code that is a run
constexpr u8 MAX_RUN = 63;
constexpr bool is_run(u8 b) { return b >= RUN; }

enum class RunEnd : u8 { Cut, Carry };

struct Row {
    s32 left;
    u32 store;
    RunEnd end;
};

// src[i] the stored bytes, readable below avail; out.fill(value, n) stores n
// bytes at the write position and moves it on.  True when the row is done.
template <class Src, class Out>
bool decode(const Src& src, u32& pos, u32 avail, Row& r, Out& out) {
    for (bool first = r.end == RunEnd::Carry; r.left > 0 || first; first = false) {
        if (pos >= avail) return false;
        u8 b = src[pos];
        u32 n = 1, used = 1;
        if (is_run(b)) {
            if (pos + 1 >= avail) return false;
            n = b & MAX_RUN;
            b = src[pos + 1];
            used = 2;
        }
        pos += used;
        if (r.end == RunEnd::Cut && n > u32(r.left)) n = u32(r.left);
        r.left -= s32(n);
        u32 k = n < r.store ? n : r.store;
        if (k) out.fill(b, k);
        r.store -= k;
    }
    return true;
}

// A row stored as it is: left bytes, of which store are written.  False (and
// nothing written) when the stored bytes do not hold it whole.
template <class Src, class Out>
bool copy(const Src& src, u32& pos, u32 avail, Row& r, Out& out) {
    u32 n = r.left > 0 ? u32(r.left) : 0;
    if (pos + n > avail) return false;
    for (u32 i = 0; i < r.store && i < n; ++i) out.fill(src[pos + i], 1);
    pos += n;
    r.left = 0;
    r.store = 0;
    return true;
}

// One row or scan line coded: a run never crosses its end, a byte of C0h or
// more is a run of one.  out.push_back(byte).
template <class Out> void encode(Out& out, const u8* p, size_t n) {
    for (size_t i = 0; i < n;) {
        size_t run = 1;
        while (i + run < n && run < MAX_RUN && p[i + run] == p[i]) ++run;
        if (run > 1 || is_run(p[i])) out.push_back(u8(RUN | run));
        out.push_back(p[i]);
        i += run;
    }
}

}  // namespace rle

#ifdef KRX_DOS
// rle_row (rle/rle.S): one row from FS:SI into GS:DI.  Flags: coded (else the
// row is stored as it is), cross (the row may reach the end of the 64 KB
// window: rle_window_end is called where DI wraps to 0), carry (RunEnd::Carry).
namespace rle {
constexpr u8 CODED = 1, CROSS = 2, CARRY = 4;
constexpr u16 TABLE_BYTES = 512;
}
extern "C" void (*rle_window_end)();  // a near function keeping every register but the flags
// The paragraph of rle_row's table of handlers (512 bytes at offset 0, which
// rle_init fills): memory the program gives it, outside its load image.
extern "C" u16 rle_table_seg;
extern "C" void rle_init();
#endif
