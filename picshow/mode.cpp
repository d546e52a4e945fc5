// The mode of the adapter table: set by the BIOS, the VESA BIOS or by hand,
// checked that it took, its row table built, and text mode brought back.
#include "picshow/video.h"
#include "dos/io.h"
#include "dos/regs.h"

namespace {

constexpr u8 kHercGraphics[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02, 0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
constexpr u8 kHercText[12] = {0x61, 0x50, 0x52, 0x0F, 0x19, 0x06, 0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C};

// The Hercules card's own ports; its 6845 sits where a VGA's monochrome CRTC does.
constexpr Port HERC_MODE{0x3B8}, HERC_CONFIG{0x3BF};
constexpr u8 HERC_DISPLAY_ON = 0x08;

void bios_mode(u16 ax) { bios(ax); }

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

void build_rows(const Adapter& m) {
    switch (m.rows) {
    case Rows::Chipset: build_chipset_rows(rows()); break;
    case Rows::Vesa: screen_height = vesa_rows(m.bios_mode); break;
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

void restore_text_mode() {
    if (!opt.keep_graphics) text_mode(*shown);
}
