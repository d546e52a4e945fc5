// A VGA behind a port seam for host tests: every access recorded as text
// ("out 3CE 0F", "outw 3CE 050F", "in 3C5"), reads answered by the sequencer,
// graphics controller, CRTC and attribute controller (with its flip-flop)
// and by fixed values per port.
#pragma once
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include "dos/io.h"

struct VgaRecorder {
    std::vector<std::string> log;
    std::map<u16, u8> fixed;          // port -> value read
    std::map<u8, u8> seq, gc, crtc, attr;
    std::map<u8, bool> attr_locked;   // registers that ignore writes
    std::map<u8, bool> crtc_locked;
    u8 seq_i = 0, gc_i = 0, crtc_i = 0, attr_i = 0;
    bool attr_data = false;
    u16 crtc_port = 0x3D4;

    static std::string hex(unsigned v, int w) {
        char b[8];
        std::snprintf(b, sizeof b, "%0*X", w, v);
        return b;
    }
    void note(const char* what, u16 p, int w = 0, unsigned v = 0) {
        std::string s = std::string(what) + " " + hex(p, 3);
        if (w) s += " " + hex(v, w);
        log.push_back(s);
    }
    u8 in(Port port) {
        u16 p = port.n;
        note("in", p);
        if (p == 0x3DA || p == 0x3BA) attr_data = false;
        if (p == 0x3C4) return seq_i;
        if (p == 0x3CE) return gc_i;
        if (p == crtc_port) return crtc_i;
        if (p == 0x3C5) return seq[seq_i];
        if (p == 0x3CF) return gc[gc_i];
        if (p == crtc_port + 1) return crtc[crtc_i];
        if (p == 0x3C1) return attr[attr_i];
        return fixed.count(p) ? fixed[p] : 0xFF;
    }
    u16 inw(Port p) {
        note("inw", p.n);
        return 0xFFFF;
    }
    void out(Port p, u8 v) {
        note("out", p.n, 2, v);
        write(p.n, v);
    }
    void outw(Port p, u16 v) {
        note("outw", p.n, 4, v);
        write(p.n, u8(v)), write(u16(p.n + 1), u8(v >> 8));
    }
    void write(u16 p, u8 v) {
        if (p == 0x3C4) seq_i = v;
        else if (p == 0x3C5) seq[seq_i] = v;
        else if (p == 0x3CE) gc_i = v;
        else if (p == 0x3CF) gc[gc_i] = v;
        else if (p == crtc_port) crtc_i = v;
        else if (p == crtc_port + 1) {
            if (!crtc_locked[crtc_i]) crtc[crtc_i] = v;
        } else if (p == 0x3C0) {
            if (!attr_data) attr_i = v & 0x1F;
            else if (!attr_locked[attr_i]) attr[attr_i] = v;
            attr_data = !attr_data;
        }
    }
    void delay() {}
};
