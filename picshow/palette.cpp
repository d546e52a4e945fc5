// The colours of the mode that was set: the EGA's palette registers, the
// VGA's 16 colours by the BIOS, the 256 by the DAC, and the fade.
#include "picshow/fade.h"
#include "picshow/video.h"

namespace {

// A picture that fades in is drawn black: the first step of its fade.
const u8* load_source() { return opt.fade ? nullptr : pic_palette; }

void load_256() { show_colours(io, load_source(), 256, 0); }

void load_16() {
    const u8* p = load_source();
    for (u16 i = 0; i < 16; ++i) {
        u8 r = dac_value(p), g = dac_value(p), b = dac_value(p);
        bios(0x1010, i, u16(g << 8 | b), u16(r << 8));  // DH red, CH green, CL blue
    }
    for (u16 i = 0; i < 16; ++i) bios(0x1000, u16(i << 8 | i));  // attribute i -> colour i
}

void load_ega() {
    const u8* p = pic_palette;
    for (u16 i = 0; i < 16; ++i, p += 3) bios(0x1000, u16(ega_colour(p[0], p[1], p[2]) << 8 | i));
}

}  // namespace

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

void fade(bool in) { fade(io, pic_palette, pic_header.depth, in); }
