// Seams for picshow's logic on the host: the VGA port recorder with the
// chipset probes' extras, stored data with a hard end, and a bounded fake
// video memory.
#pragma once
#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include "picshow/banks.h"
#include "picshow/draw.h"
#include "tests/host/vga_fake.h"

// The recorder with "cli" and "sti" in the log, the video BIOS's first bytes
// and the VESA window call.
struct PortLog : VgaRecorder {
    std::vector<u8> bios = std::vector<u8>(256, 0);  // C000:0000 on
    void cli() { log.push_back("cli"); }
    void sti() { log.push_back("sti"); }
    u8 rom(u16 o) { return o < bios.size() ? bios[o] : 0; }
    void vesa_window(u16 pos) { log.push_back("vesa " + hex(pos, 4)); }
    void sign(u16 at, const char* s) {
        for (u16 i = 0; s[i]; ++i) bios[at + i] = u8(s[i]);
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
