// The picture's rows from the load image into video memory: the run-length
// decoding with its cut at each row end, and the row loop over every mode.
// Written against two seams so the host can run it on a bounded fake screen:
//   Src: start_row() (renormalise), avail() (bytes readable from the row's
//        start, never past the data's end), at(i) (byte i of the row), and
//        advance(n) (the next row starts n bytes on).
//   Out: row(y) (position at the start of screen row y; banked or not),
//        plane(mask) (sequencer map mask), fill(value, n) (n bytes at the
//        write position, watching the window's end when the row is marked).
#pragma once
#include "picshow/picture.h"

// Decodes one row (or plane row) of decode bytes, storing the first store of
// them.  pos is the row's stored-byte index and moves on past what was read.
// A run never goes past the row end: the rest of it is dropped.  A run of
// length 0 yields nothing (its value byte is consumed), as PCX readers take it.
// False when the stored data ends before the row does.
template <class Src, class Out>
inline bool decode_row(const Src& src, u16& pos, u16 avail, u16 decode, u16 store, Out& out) {
    u16 count = 0;
    while (count < decode) {
        if (pos >= avail) return false;
        u8 b = src.at(pos++);
        u16 n = 1;
        if (b >= 0xC0) {
            n = b & 0x3F;
            if (pos >= avail) return false;
            b = src.at(pos++);
            if (n > u16(decode - count)) n = u16(decode - count);
        }
        if (count < store) {
            u16 k = u16(store - count);
            out.fill(b, k < n ? k : n);
        }
        count = u16(count + n);
    }
    return true;
}

// Stored rows copied as they are: store bytes of each.
template <class Src, class Out>
inline bool copy_row(const Src& src, u16& pos, u16 avail, u16 decode, u16 store, Out& out) {
    if (u32(pos) + decode > avail) return false;
    for (u16 i = 0; i < store; ++i) out.fill(src.at(u16(pos + i)), 1);
    pos = u16(pos + decode);
    return true;
}

// Writes rows into video memory through a Mem seam: put(offset, value, n)
// (n bytes in the current window or segment), bank(b) (map bank b, a no-op
// when it is mapped), next_bank() (the bank after the mapped one) and
// plane(mask).  table is the row table: one word a row, or two when banked
// (offset; bank in the low byte, the crossing mark in the high byte).
template <class Mem, class Table = const u16*> struct ScreenOut {
    Mem& mem;
    Table table;
    bool banked;
    u16 off = 0;
    bool cross = false;
    void row(u16 y) {
        if (banked) {
            off = table[2 * y];
            u16 w = table[2 * y + 1];
            mem.bank(u8(w));
            cross = w >> 8;
        } else {
            off = table[y];
            cross = false;
        }
    }
    void plane(u8 mask) { mem.plane(mask); }
    void fill(u8 v, u16 n) {
        if (!cross) {  // unmarked rows never reach the window's end
            mem.put(off, v, n);
            off = u16(off + n);
            return;
        }
        while (n) {
            u32 room = 0x10000 - u32(off);
            u16 k = n < room ? n : u16(room);
            mem.put(off, v, k);
            off = u16(off + k);
            n = u16(n - k);
            if (off == 0) mem.next_bank();
        }
    }
};

// One row (or plane row) as draw_rows calls it, run-length coded or stored as
// it is; a program may give a faster one for its own Src and Out (found by
// argument-dependent lookup).
template <class Src, class Out>
inline bool stored_row(const Src& src, u16& pos, u16 avail, u16 decode, u16 store, bool rle, Out& out) {
    return rle ? decode_row(src, pos, avail, decode, store, out) : copy_row(src, pos, avail, decode, store, out);
}

struct DrawGeom {
    u16 screen_height;
    u16 screen_pitch;
};

template <class Src, class Out>
void draw_rows(const PicHeader& h, const DrawGeom& g, Src& src, Out& out) {
    bool planes = planar(h.depth);
    // Bytes of one row (or plane row): at most 8191 for a planar picture.
    u16 decode = planes ? u16((u32(h.width) + 7) / 8) : h.line_bytes;
    u16 store = decode < g.screen_pitch ? decode : g.screen_pitch;
    u16 nplanes = planes ? h.depth : 1;
    bool rle = h.encoding == pic::ENC_RLE;
    for (u16 row = 0; row < h.height && row < g.screen_height; ++row) {
        src.start_row();
        u16 avail = src.avail();
        u16 pos = 0;
        bool ok = true;
        for (u16 p = 0; p < nplanes && ok; ++p) {
            if (planes) out.plane(u8(1 << p));
            out.row(row);
            ok = stored_row(src, pos, avail, decode, store, rle, out);
        }
        if (planes) out.plane(0x0F);
        if (!ok) return;  // the stored data ended: the rest stays as the mode left it
        src.advance(pos);
    }
}
