// A user's picture in any of the common formats, read into 8-bit RGB, and
// fitted to the screen it will be shown on.
#pragma once
#include <string>
#include <vector>
#include "dos/types.h"

struct Rgb {
    u32 width = 0, height = 0;
    std::vector<u8> px;  // red, green, blue a pixel, row by row (sRGB)
};

// Bounds that keep a picture's decoding within a few hundred MB.
constexpr u32 MAX_SIDE = 16384;
constexpr u32 MAX_PIXELS = 64u << 20;
constexpr size_t MAX_FILE = 256u << 20;

enum class Format { Unknown, Png, Gif, Bmp, Jpeg, Pcx };
Format sniff(const std::vector<u8>& file);
const char* format_name(Format f);

// PNG, GIF (its first frame), BMP, JPEG or PCX.  Transparent pixels are put
// on black.  False with a one-line reason in err for an unknown format, a
// cut or damaged file, or a picture too large.
bool read_picture(const std::vector<u8>& file, Rgb& out, std::string& err);

// The file, or false with a reason (the system's, or that it is larger than
// any picture we read) in err; a huge file is refused before it is read.
bool read_picture_file(const std::string& path, std::vector<u8>& data, std::string& err);

// How a picture of another shape meets the screen: whole on black, or
// filling the screen with its middle.
enum class Fit { Fit, Fill };

// Scales a picture to width x height, a screen that shows as 4:3 (so the
// 320x200 mode's pixels are taller than wide), in linear light.  A picture of
// exactly that size is taken as it is.
Rgb fit_picture(const Rgb& in, u32 width, u32 height, Fit fit);
