// The plane-2 window of dos/vga.h against a recorder with the sequencer and
// graphics controller behind it: what it saves, the order it writes in, and
// that closing it leaves every register and both index registers as found.
#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include "dos/vga.h"

namespace {

struct Recorder {
    std::vector<std::string> log;
    u8 seq_i = 0, gc_i = 0;
    std::map<u8, u8> seq, gc;
    void note(const char* what, Port p, int v = -1) {
        char b[32];
        if (v < 0) std::snprintf(b, sizeof b, "%s %03X", what, p.n);
        else std::snprintf(b, sizeof b, "%s %03X %02X", what, p.n, v);
        log.push_back(b);
    }
    u8 in(Port p) {
        note("in", p);
        switch (p.n) {
        case 0x3C4: return seq_i;
        case 0x3C5: return seq[seq_i];
        case 0x3CE: return gc_i;
        case 0x3CF: return gc[gc_i];
        default: return 0xFF;
        }
    }
    void out(Port p, u8 v) {
        note("out", p, v);
        switch (p.n) {
        case 0x3C4: seq_i = v; break;
        case 0x3C5: seq[seq_i] = v; break;
        case 0x3CE: gc_i = v; break;
        case 0x3CF: gc[gc_i] = v; break;
        }
    }
};

TEST(Plane2Window, SavesOpensAndPutsEverythingBack) {
    Recorder io;
    // The text mode's values, and a BIOS sequence interrupted half-way.
    io.seq = {{2, 0x03}, {4, 0x02}};
    io.gc = {{4, 0x00}, {5, 0x10}, {6, 0x0E}};
    io.seq_i = 0x01, io.gc_i = 0x08;
    auto seq = io.seq, gc = io.gc;
    u8 saved[vga::PLANE2_REGS], index[2];
    {
        vga::Plane2Window<Recorder> w(io, saved, index);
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
    EXPECT_EQ(io.log, (std::vector<std::string>{"out 3C4 02", "out 3C5 03", "out 3C4 04", "out 3C5 02",
                                                "out 3CE 05", "out 3CF 10", "out 3CE 06", "out 3CF 0E",
                                                "out 3CE 04", "out 3CF 00", "out 3C4 01", "out 3CE 08"}));
    EXPECT_EQ(io.seq, seq);
    EXPECT_EQ(io.gc, gc);
    EXPECT_EQ(io.seq_i, 0x01);
    EXPECT_EQ(io.gc_i, 0x08);
}

}  // namespace
