// Where the embedded picture lives in the program's load image, shared by the
// program and by the host tool that puts a picture into it.
#pragma once
#include "dos/types.h"

namespace pic {

constexpr u16 DATA_OFFSET = 0x09;  // image offsets of the header words
constexpr u16 WIDTH = 0x0B;
constexpr u16 HEIGHT = 0x0D;
constexpr u16 LINE_BYTES = 0x0F;
constexpr u16 DEPTH = 0x11;
constexpr u16 ENCODING = 0x13;
constexpr u16 PALETTE = 0x36;      // 256 x red, green, blue, 8 bits each
constexpr u16 PALETTE_BYTES = 768;
constexpr u16 STACK_BYTES = 512;   // between the program and the picture data
constexpr u16 ENC_RLE = 2;
constexpr u16 EXE_HEADER = 64;     // file offset = image offset + 64

}  // namespace pic

// The header words as the program reads them (image offset 0009h on).
struct PicHeader {
    u16 data_offset;
    u16 width;
    u16 height;
    u16 line_bytes;
    u16 depth;
    u16 encoding;
};

constexpr bool planar(u16 depth) { return depth >= 2 && depth <= 4; }
