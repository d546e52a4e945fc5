// Seams for picshow's logic on the host: a port recorder with a little VGA
// behind it, stored data with a hard end, and a bounded fake video memory.
#pragma once
#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include "picshow/banks.h"
#include "picshow/draw.h"

// Every port access as text ("out 3CE 0F", "outw 3CE 050F", "in 3C5", "cli"),
// answered by a few registers: sequencer, graphics controller, CRTC,
// attribute controller (with its flip-flop), and fixed values per port.
struct PortLog {
    std::vector<std::string> log;
    std::map<u16, u8> fixed;          // port -> value read
    std::map<u8, u8> seq, gc, crtc, attr;
    std::map<u8, bool> attr_locked;   // registers that ignore writes
    std::map<u8, bool> crtc_locked;
    u8 seq_i = 0, gc_i = 0, crtc_i = 0, attr_i = 0;
    bool attr_data = false;
    std::vector<u8> bios = std::vector<u8>(256, 0);  // C000:0000 on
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
    void cli() { log.push_back("cli"); }
    void sti() { log.push_back("sti"); }
    void delay() {}
    u8 rom(u16 o) { return o < bios.size() ? bios[o] : 0; }
    void vesa_window(u16 pos) { log.push_back("vesa " + hex(pos, 4)); }
    void sign(u16 at, const char* s) {
        for (u16 i = 0; s[i]; ++i) bios[at + i] = u8(s[i]);
    }
    // Only the writes, for the bank sequences.
    std::vector<std::string> outs() const {
        std::vector<std::string> r;
        for (auto& s : log)
            if (s.rfind("in ", 0) != 0) r.push_back(s);
        return r;
    }
};

// Stored picture data that aborts the run on any read past its end.
struct BufSrc {
    const u8* data;
    size_t size;
    size_t base = 0;
    void start_row() {}
    u16 avail() const {
        size_t left = size - base;
        return left < 0xFFF0 ? u16(left) : 0xFFF0;
    }
    u8 at(u16 i) const {
        if (base + i >= size) std::abort();
        return data[base + i];
    }
    void advance(u16 n) {
        if (base + n > size) std::abort();
        base += n;
    }
};

// The bounds of a mode's video memory of a given size, seen through a 64 KB
// window (banked) or as one segment: any write outside it, or a banked write
// before a bank is mapped, aborts.  Nothing is stored, so a fuzz run costs
// what the drawing costs.
struct VideoBounds {
    u32 size;
    bool banked;
    u32 mapped = 0;
    bool bank_set = false;
    VideoBounds(u32 n, bool b) : size(n), banked(b) {}
    // Where n bytes at off land.
    u32 at(u16 off, u16 n) const {
        if (banked && !bank_set) std::abort();
        u32 a = banked ? mapped * 0x10000 + off : off;
        if (u32(off) + n > 0x10000 || a + n > size) std::abort();
        return a;
    }
    void put(u16 off, u8, u16 n) { at(off, n); }
    void bank(u8 b) { mapped = b, bank_set = true; }
    void next_bank() { bank(u8(mapped + 1)); }
    void plane(u8) {}
};

// The same with the memory behind it, and the map masks and banks recorded.
struct FakeVideo : VideoBounds {
    std::vector<u8> mem;
    u8 mask = 0x0F;
    std::vector<u8> masks;  // map masks in order
    std::vector<u32> banks; // banks in order, as mapped
    FakeVideo(u32 size, bool b) : VideoBounds(size, b), mem(size, 0) {}
    void put(u16 off, u8 v, u16 n) {
        u32 a = at(off, n);
        for (u16 i = 0; i < n; ++i) mem[a + i] = v;
    }
    void bank_to(u32 b) {
        VideoBounds::bank(u8(b));
        banks.push_back(b);
    }
    void bank(u8 b) {
        if (!bank_set || mapped != b) bank_to(b);
    }
    void next_bank() { bank_to(u8(mapped + 1)); }
    void plane(u8 m) {
        mask = m;
        masks.push_back(m);
    }
};
