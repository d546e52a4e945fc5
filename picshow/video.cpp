// Adapter detection, mode setting, palette loads and the drawing on the real
// hardware; the decisions themselves live in modes, banks and draw.
#include "picshow/banks.h"
#include "picshow/draw.h"
#include "picshow/modes.h"
#include "picshow/state.h"
#include "dos/farptr.h"
#include "dos/file.h"
#include "dos/io.h"
#include "dos/regs.h"
#include "dos/vga.h"

namespace {

u16 screen_height, screen_pitch, screen_segment;
BankState bank_state;  // current_bank, ati_port, vesa_shift
Far vesa_window_call;
// The VGA state (64 bytes), the VESA controller information and then the
// mode information share the row table's room: each is read before the next
// call, and the table is built after the last.
u16 word(u16 o) { return peekw(Far{rows_seg(), o}); }

constexpr u8 kHercGraphics[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02, 0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
constexpr u8 kHercText[12] = {0x61, 0x50, 0x52, 0x0F, 0x19, 0x06, 0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C};

// INT 10h with the registers a call needs (buf: ES:DI at the row table's
// room); AX as it comes back.
__attribute__((noinline)) u16 bios(u16 ax, u16 bx = 0, u16 cx = 0, u16 dx = 0, bool buf = false) {
    Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    if (buf) r.es = rows_seg();
    int10(r);
    return r.ax;
}
void bios_mode(u16 ax) { bios(ax); }

// INT 1Ah AH = 00h: the BIOS tick count, CX:DX.
__attribute__((noinline)) u32 tick_count() {
    Regs r;
    r.ah = 0;
    int1a(r);
    return u32(r.cx) << 16 | r.dx;
}

// INT 10h AX = 4F00h: the VESA controller information into the buffer.  Its
// first bytes are cleared so that no "VBE2" left there (the buffer held the
// command tail) asks a newer BIOS for 512 bytes.
bool vesa_present() {
    pokeb(Far{rows_seg(), 0}, 0);
    return bios(0x4F00, 0, 0, 0, true) == 0x004F;
}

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

namespace {
// A colour component for the DAC (8 bits to 6), `less` units darker; no
// palette reads as black.
u8 dac(const u8*& p, u16 less = 0) { return p ? u8(faded(*p++, less) >> 2) : 0; }
}  // namespace

// Lets a vertical retrace in progress end, then loads DAC registers 0..n-1
// (all black when pal is null).
void show_colours(const u8* pal, u16 n, u16 less) {
    cli();
    vga::File crtc = vga::crtc(io);
    while (vga::status(io, crtc) & vga::STATUS_RETRACE) {}
    sti();
    vga::dac_mask(io, 0xFF);
    vga::dac_stream(io, 0, n, [&] { return dac(pal, less); });
}

namespace {

// A picture that fades in is drawn black: the first step of its fade.
const u8* load_source() { return opt.fade ? nullptr : pic_palette; }

void load_256() { show_colours(load_source(), 256); }

void load_16() {
    const u8* p = load_source();
    for (u16 i = 0; i < 16; ++i) {
        u8 r = dac(p), g = dac(p), b = dac(p);
        bios(0x1010, i, u16(g << 8 | b), u16(r << 8));  // DH red, CH green, CL blue
    }
    for (u16 i = 0; i < 16; ++i) bios(0x1000, u16(i << 8 | i));  // attribute i -> colour i
}

void load_ega() {
    const u8* p = pic_palette;
    for (u16 i = 0; i < 16; ++i, p += 3) bios(0x1000, u16(ega_colour(p[0], p[1], p[2]) << 8 | i));
}

// The Hercules card's own ports; its 6845 sits where a VGA's monochrome CRTC does.
constexpr Port HERC_MODE{0x3B8}, HERC_CONFIG{0x3BF};
constexpr u8 HERC_DISPLAY_ON = 0x08;

void program_hercules(u8 mode, const u8* crtc, u16 fill, u16 words) {
    outb(HERC_MODE, mode);  // display off while the card is reprogrammed
    cli();
    for (u8 i = 0; i < 12; ++i) {
        vga::select(io, vga::Reg{vga::CRTC_MONO, i});
        vga::set_data(io, vga::CRTC_MONO, crtc[i]);
    }
    far_fillw(Far{SEG_MONO, 0}, fill, words);
    outb(HERC_MODE, u8(mode + HERC_DISPLAY_ON));
    sti();
}

// The mode the BIOS says stands: AH = 0Fh's AL (bit 7 is only the "memory
// kept" flag of the mode call), or with `vesa` 4F03h's BX (FFFFh when the
// call fails; bits 14 and 15 are the mode call's flags).
u16 current_mode(bool vesa) {
    Regs r;
    r.ax = vesa ? 0x4F03 : 0x0F00;
    int10(r);
    if (!vesa) return r.al & 0x7F;
    return r.ax == 0x004F ? r.bx & 0x3FFF : 0xFFFF;
}

// The Hercules graphics mode has no BIOS number; its page of 32 KB at B000h
// is what shows it took.  An MDA (whose retrace bit may toggle as well) has
// 4 KB there, seen again every 4 KB, and a VGA in a colour mode none: two
// words 4 KB apart that keep their own values tell them apart.  They are
// cleared again, as the mode setting left them.
bool herc_page() {
    Far a{SEG_MONO, 0}, b{SEG_MONO, 0x1000};
    pokew(a, 0x55AA);
    pokew(b, 0xAA55);
    bool page = peekw(a) == 0x55AA && peekw(b) == 0xAA55;
    pokew(a, 0);
    pokew(b, 0);
    return page;
}

// Whether the mode asked for is the one that stands: a BIOS that lacks it
// leaves the old mode, and drawing into that would leave the screen as it was.
bool mode_stands(u16 mode) { return mode ? current_mode(mode >= 0x100) == mode : herc_page(); }

// The mode as its row of the adapter table says: by the BIOS, by the VESA
// BIOS (false when there is none) or by hand.
bool set_mode(u16 mode) {
    if (mode >= 0x100) {
        if (!vesa_present()) return false;
        bios(0x4F02, mode);
    } else if (mode) {
        bios_mode(mode);
    } else {
        outb(HERC_CONFIG, 0x01);  // graphics allowed, second page off
        program_hercules(0x02, kHercGraphics, 0x0000, 0x4000);
    }
    return true;
}

// A monochrome picture keeps the EGA and VGA modes' own colours; a fading
// picture starts black (load_source).
void load_palette(Palette p, u16 depth) {
    if (depth == 1 && p != Palette::Vga256) return;
    switch (p) {
    case Palette::Ega: load_ega(); break;
    case Palette::Vga16: load_16(); break;
    case Palette::Vga256: load_256(); break;
    case Palette::None: break;
    }
}

// The row table as it is built, through GS (the drawing sets it afresh).
GsPtr<u16> rows() {
    set_gs(rows_seg());
    return gs_ptr<u16>(0);
}

void build_rows(const Adapter& m) {
    switch (m.rows) {
    case Rows::Chipset: build_chipset_rows(rows()); break;
    case Rows::Vesa:
        // The window and the rows as the VESA mode information gives them.
        bios(0x4F01, 0, m.bios_mode, 0, true);
        bank_state.vesa_shift = vesa_shift(word(0x06), word(0x04));
        vesa_window_call = Far{word(0x0E), word(0x0C)};
        screen_height = build_vesa_rows(rows(), vesa_pitch(word(0x10)), word(0x14));
        break;
    default: build_plain_rows(rows(), m.height, m.pitch, m.rows); break;
    }
}

const Adapter* shown;  // the mode set

// The text mode that goes with a mode of the table.
void text_mode(const Adapter& m) {
    if (!m.bios_mode) {  // a card set by hand is put back by hand first
        outb(HERC_CONFIG, 0x00);
        program_hercules(0x20, kHercText, 0x0720, 0x2000);
    }
    bios_mode(m.text_mode);
}

}  // namespace

namespace {

// An EGA (or later) answers INT 10h AH = 12h BL = 10h by changing BL.  Every
// EGA BIOS does, and nothing else tells one: in text mode an EGA maps no
// memory at A000h, while some CGA, Tandy and Hercules machines have RAM there.
bool ega_bios() {
    Regs r;
    r.ah = 0x12;
    r.bl = 0x10;
    int10(r);
    return r.bl != 0x10;
}

}  // namespace

void detect_adapter() {
    using namespace adapter_code;
    if (u8(bios(0x1B00, 0, 0, 0, true)) == 0x1B) {
        opt.adapter = VGA;
        return;
    }
    if (ega_bios()) {
        opt.adapter = EGA;
        return;
    }
    if (u8(bios(0x0F00)) != 7) {
        opt.adapter = CGA;
        return;
    }
    // Hercules: its status bit 7 toggles with the retrace; give it one tick.
    for (;;) {
        u32 start = tick_count();
        if (vga::status(io, vga::CRTC_MONO) & 0x80) {
            opt.adapter = HERC;
            return;
        }
        if (tick_count() != start) return;
    }
}

s16 detect_super_vga() {
    if (vesa_present()) {
        Far list{word(0x10), word(0x0E)};
        // A list without its end mark is not walked past 512 entries.
        for (u16 i = 0; i < 512; ++i, list = list + 2) {
            u16 m = peekw(list);
            if (m == 0xFFFF) break;
            if (m == 0x0101) return adapter_code::VESA;
        }
    }
    return detect_chipset(io);
}

const Adapter* set_video_mode() {
    u16 depth = pic_header.depth;
    const Adapter* m = find_mode(opt.adapter, depth);
    if (!m || !set_mode(m->bios_mode)) return nullptr;
    if (!mode_stands(m->bios_mode)) {
        text_mode(*m);
        return nullptr;
    }
    shown = m;
    screen_height = m->height;
    screen_pitch = m->pitch;
    screen_segment = m->segment;
    bank_state = BankState{m->bank, 0xFFFF, 0, 0};
    if (m->bank == Bank::Ati) bank_state.ati_port = peekw(Far{SEG_VROM, 0x10});
    load_palette(m->palette, depth);
    build_rows(*m);
    return m;
}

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

// The load image's bytes that the program file really holds, or FFFFFFFFh
// when the file cannot be read.  DOS loads as much as the header announces;
// of a copy cut short, the rest of the image is whatever memory held before.
u32 file_image_end() {
    u16 env = peekw(Far{psp_seg, 0x2C});
    if (!env) return 0xFFFFFFFF;
    u16 o = 0;
    while (peekw(Far{env, o})) ++o;  // the variables end with two zeros,
                                      // then come a word and the program's path
    dos::File f(dos::open_far(Far{env, u16(o + 4)}, dos::READ));
    if (!f) return 0xFFFFFFFF;
    s32 size = dos::seek(f.handle(), 0, dos::FROM_END);
    return size < 0 ? 0xFFFFFFFF : u32(size) - pic::EXE_HEADER;
}

}  // namespace

void draw_picture() {
    u16 cs = this_seg();
    u16 top = far_seg;  // the first paragraph past the load image's
    u32 end = top > cs ? u32(u16(top - cs)) << 4 : 0;
    u32 file_end = file_image_end();
    if (file_end < end) end = file_end;
    u16 start = pic_header.data_offset;
    FarSrc src{cs, start, end > start ? end - start : 0};
    VideoMem mem;
    ScreenOut<VideoMem, FarWords> out{mem, FarWords{rows_seg()}, opt.banked != 0};
    rle_window_end = VideoMem::next_bank;
    rle_table_seg = far_seg;
    rle_init();
    set_gs(screen_segment);
    draw_rows(pic_header, DrawGeom{screen_height, screen_pitch}, src, out, AsmRows{});
}

void restore_text_mode() {
    if (!opt.keep_graphics) text_mode(*shown);
}
