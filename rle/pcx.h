// The 128-byte header of a PCX file, as the menu reads it and the host tools
// read and write it.  The 256-colour palette block follows the picture data:
// a marker byte and 256 triples of red, green and blue, 8 bits each.
#pragma once
#include "dos/types.h"

struct __attribute__((packed)) PCXheader {
    u8 menufacture;   // 0Ah
    u8 version;       // 5: the palette block follows the data
    u8 packing_type;  // 1: run-length coded (rle/rle.h)
    u8 bits_per_pixel;
    s16 minx, miny, maxx, maxy;
    s16 hres, vres;
    u8 palette[48];   // 16 colours, for pictures of fewer bits
    u8 unused1;
    u8 bit_planes;
    s16 bytes;        // bytes of one scan line of a plane
    s16 palette_type;
    u8 unused2[58];
};
static_assert(sizeof(PCXheader) == 128, "the PCX header is 128 bytes");

namespace pcx {
constexpr u8 MAKER = 0x0A;
constexpr u16 DATA_START = sizeof(PCXheader);
constexpr u8 PALETTE_MARK = 12;
constexpr u16 PALETTE_BLOCK = 769;  // marker byte and 256 triples
}  // namespace pcx
