// The plane-2 window of dos/vga.h against the recorded VGA: what it saves,
// the order it writes in, and that closing it leaves every register and both
// index registers as found.
#include <gtest/gtest.h>
#include "dos/vga.h"
#include "tests/host/vga_fake.h"

namespace {

TEST(Plane2Window, SavesOpensAndPutsEverythingBack) {
    VgaRecorder io;
    // The text mode's values, and a BIOS sequence interrupted half-way.
    io.seq = {{2, 0x03}, {4, 0x02}};
    io.gc = {{4, 0x00}, {5, 0x10}, {6, 0x0E}};
    io.seq_i = 0x01, io.gc_i = 0x08;
    auto seq = io.seq, gc = io.gc;
    u8 saved[vga::PLANE2_REGS], index[2];
    {
        vga::Plane2Window<VgaRecorder> w(io, saved, index);
        EXPECT_EQ(io.log, (std::vector<std::string>{
                              "in 3C4", "in 3CE",                         // the index registers
                              "out 3C4 02", "in 3C5", "out 3C5 04",       // map mask: plane 2
                              "out 3C4 04", "in 3C5", "out 3C5 07",       // memory mode: sequential
                              "out 3CE 05", "in 3CF", "out 3CF 00",       // mode 0
                              "out 3CE 06", "in 3CF", "out 3CF 04",       // A000h, no odd/even
                              "out 3CE 04", "in 3CF", "out 3CF 02"}));    // read plane 2
        EXPECT_EQ(std::vector<u8>(saved, saved + 5), (std::vector<u8>{0x03, 0x02, 0x10, 0x0E, 0x00}));
        EXPECT_EQ(index[0], 0x01);
        EXPECT_EQ(index[1], 0x08);
        io.log.clear();
    }
    EXPECT_EQ(io.log, (std::vector<std::string>{"outw 3C4 0302", "outw 3C4 0204", "outw 3CE 1005", "outw 3CE 0E06",
                                                "outw 3CE 0004", "out 3C4 01", "out 3CE 08"}));
    EXPECT_EQ(io.seq, seq);
    EXPECT_EQ(io.gc, gc);
    EXPECT_EQ(io.seq_i, 0x01);
    EXPECT_EQ(io.gc_i, 0x08);
}

}  // namespace
