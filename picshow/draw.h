// The picture's rows from the load image into video memory: the row loop
// over every mode, each row decoded by the code of rle/rle.h (cut at its end).
// Written against two seams so the host can run it on a bounded fake screen:
//   Src: start_row() (renormalise), avail() (bytes readable from the row's
//        start, never past the data's end), at(i) (byte i of the row), and
//        advance(n) (the next row starts n bytes on).
//   Out: row(y) (position at the start of screen row y; banked or not),
//        plane(mask) (sequencer map mask), fill(value, n) (n bytes at the
//        write position, watching the window's end when the row is marked).
#pragma once
#include "picshow/picture.h"
#include "rle/rle.h"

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

// A row (or plane row) by the model of rle/rle.h, for the host: the DOS
// build gives draw_rows its own coder, which does the same under DOS.
struct ModelRows {
    template <class Src> struct Bytes {
        const Src& src;
        u8 operator[](u32 i) const { return src.at(u16(i)); }
    };
    template <class Src, class Out>
    bool operator()(const Src& src, u16& pos, u16 avail, rle::Row& r, bool coded, Out& out) const {
        Bytes<Src> b{src};
        u32 p = pos;
        bool ok = coded ? rle::decode(b, p, avail, r, out) : rle::copy(b, p, avail, r, out);
        pos = u16(p);
        return ok;
    }
};

struct DrawGeom {
    u16 screen_height;
    u16 screen_pitch;
};

// coder(src, pos, avail, row, coded, out): one row or plane row, as ModelRows.
template <class Src, class Out, class Coder = ModelRows>
void draw_rows(const PicHeader& h, const DrawGeom& g, Src& src, Out& out, Coder coder = {}) {
    bool planes = planar(h.depth);
    // Bytes of one row (or plane row): at most 8191 for a planar picture.
    u16 decode = planes ? u16((u32(h.width) + 7) / 8) : h.line_bytes;
    u16 store = decode < g.screen_pitch ? decode : g.screen_pitch;
    u16 nplanes = planes ? h.depth : 1;
    bool coded = h.encoding == pic::ENC_RLE;
    for (u16 row = 0; row < h.height && row < g.screen_height; ++row) {
        src.start_row();
        u16 avail = src.avail();
        u16 pos = 0;
        bool ok = true;
        for (u16 p = 0; p < nplanes && ok; ++p) {
            if (planes) out.plane(u8(1 << p));
            out.row(row);
            rle::Row r{decode, store, rle::RunEnd::Cut};
            ok = coder(src, pos, avail, r, coded, out);
        }
        if (planes) out.plane(0x0F);
        if (!ok) return;  // the stored data ended: the rest stays as the mode left it
        src.advance(pos);
    }
}
