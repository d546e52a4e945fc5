// Reducing a true-colour picture to the colours a DOS screen shows: 256 of
// the VGA's six-bit DAC, 16 of the EGA's 64, or black and white.
#pragma once
#include <string>
#include "picshow/host/image.h"
#include "picshow/host/picture_in.h"

// The EGA's 64 colours: each component off, 1/3, 2/3 or full, the levels the
// program's EGA palette rule gives and the VGA's DAC shows exactly as well.
constexpr u8 EGA_LEVEL[4] = {0, 85, 170, 255};

// What the VGA shows for an 8-bit component: its top six bits on the DAC,
// widened again.
constexpr u8 dac6(u8 v) { return u8((v & 0xFC) | (v >> 6)); }

// colours 256: depth 8; 16: depth 4; both with palettes of six-bit DAC
// values (in 8-bit form, as the VGA shows them), or with ega, sixteen of the
// EGA's 64 colours, which the EGA shows as they are too; 2: depth 1, black
// and white, the colours every adapter shows a one-bit picture in.
bool reduce_picture(const Rgb& in, int colours, bool ega, Image& out, std::string& err);

// A picture file as the screen will show it: read, fitted to width x height
// and reduced.  False with a one-line reason in err.
bool convert_picture(const std::vector<u8>& file, u32 width, u32 height, Fit fit, int colours, bool ega, Image& out,
                     std::string& err);
