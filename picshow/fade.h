// The DAC loads of the VGA modes and the fade through them, written against
// a port seam (vga's in and out, with cli() and sti()): the program passes
// the real ports, the host tests a recorder.
#pragma once
#include "dos/vga.h"
#include "picshow/modes.h"

// A colour component for the DAC (8 bits to 6), `less` units darker; no
// palette reads as black.
__attribute__((always_inline)) inline u8 dac_value(const u8*& p, u16 less = 0) { return p ? u8(faded(*p++, less) >> 2) : 0; }

// Lets a vertical retrace in progress end, then loads DAC registers 0..n-1
// from pal, each component `less` units darker (all black when pal is null).
template <class Io> __attribute__((noinline)) void show_colours(Io& io, const u8* pal, u16 n, u16 less) {
    io.cli();
    vga::File crtc = vga::crtc(io);
    while (vga::status(io, crtc) & vga::STATUS_RETRACE) {}
    io.sti();
    vga::dac_mask(io, 0xFF);
    vga::dac_stream(io, 0, n, [&] { return dac_value(pal, less); });
}

// 256 steps from black to the picture's colours (or back), one unit each,
// over the colour registers of its depth.
template <class Io> void fade(Io& io, const u8* pal, u16 depth, bool in) {
    u16 n = fade_colours(depth);
    for (u16 s = 1; s <= 256; ++s) show_colours(io, pal, n, in ? u16(256 - s) : u16(s - 1));
}
