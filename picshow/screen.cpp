// The picture drawn on the hardware: the stored data read through FS, the
// screen written through GS by the row decoder, banks and planes by the
// registers of the mode that was set.
#include "picshow/draw.h"
#include "picshow/video.h"

namespace {

// The stored data, read through FS; renormalised at every row so that a row's
// bytes never run across the end of their segment.
struct FarSrc {
    u16 seg, off;
    u32 left;  // bytes of data from the row's start to the end of the load image
    void start_row() {
        seg = u16(seg + (off >> 4));
        off &= 15;
        set_fs(seg);
    }
    u16 avail() const { return left < 0xFFF0 ? u16(left) : 0xFFF0; }
    u8 at(u16 i) const { return *(const u8 FAR_FS*)u32(u16(off + i)); }
    void advance(u16 n) {
        off = u16(off + n);
        left -= n;
    }
};

// Banks through the chipset's registers (rle_row writes video memory itself
// and calls next_bank where a row crosses the window's end).
struct VideoMem {
    static void bank(u8 b) { select_bank(io, bank_state, b); }
    static void next_bank() { select_bank(io, bank_state, u16(bank_state.current_bank + 1)); }
    static void plane(u8 mask) { vga::write(io, vga::SEQ_MAP_MASK, mask); }
};

// A row by rle_row (rle/rle.S), which reads the picture through FS and writes
// the screen through GS: exactly what ModelRows does.
struct AsmRows {
    bool operator()(const FarSrc& src, u16& pos, u16 avail, rle::Row& r, bool coded,
                    ScreenOut<VideoMem, FarWords>& out) const {
        u16 si = u16(src.off + pos), di = out.off, left = u16(r.left), store = u16(r.store);
        u16 flags = u16((coded ? rle::CODED : 0) | (out.cross ? rle::CROSS : 0));
        u16 end = u16(src.off + avail);
        bool short_data;
        asm volatile("calll rle_row"
                     : "+S"(si), "+D"(di), "+b"(left), "+d"(store), "+a"(flags), "+c"(end), "=@ccc"(short_data)
                     :
                     : "memory");
        pos = u16(si - src.off);
        out.off = di;
        return !short_data;
    }
};

}  // namespace

void draw_picture() {
    u16 start = pic_header.data_offset;
    FarSrc src{this_seg(), start, stored_bytes(start)};
    VideoMem mem;
    ScreenOut<VideoMem, FarWords> out{mem, FarWords{rows_seg()}, opt.banked != 0};
    rle_window_end = VideoMem::next_bank;
    rle_table_seg = far_seg;
    rle_init();
    set_gs(screen_segment);
    draw_rows(pic_header, DrawGeom{screen_height, screen_pitch}, src, out, AsmRows{});
}
