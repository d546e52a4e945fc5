// A far address and the segments the programs reach, for DOS code and for
// host tests that back those segments with RAM.
#pragma once
#include "types.h"

// A far address: a paragraph and an offset inside it, laid out as the CPU
// keeps a far pointer (offset first), so it can sit in vectors and DOS blocks.
struct Far {
    u16 off;
    u16 seg;
    constexpr Far() : off(0), seg(0) {}
    constexpr Far(u16 s, u16 o) : off(o), seg(s) {}
    constexpr Far operator+(u16 n) const { return Far{seg, u16(off + n)}; }
};

constexpr u16 SEG_BIOS = 0x0040;
constexpr u16 SEG_VGA = 0xA000;
constexpr u16 SEG_MONO = 0xB000;
constexpr u16 SEG_TEXT = 0xB800;
constexpr u16 SEG_VROM = 0xC000;
