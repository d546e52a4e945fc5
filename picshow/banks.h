// Bank registers and chipset probes of the six super-VGA kinds, written once
// against a port seam: the program passes the real ports, the host tests a
// recorder.  An Io has what the VGA accessors need (in, inw, out, outw with a
// Port, and delay()), and cli(), sti(), rom(offset) (a byte of the video BIOS
// at C000h) and vesa_window(position).  The standard files go through the
// accessors of dos/vga.h; only the chipsets' own registers are named here.
#pragma once
#include "dos/vga.h"
#include "picshow/modes.h"

struct BankState {
    Bank bank;         // the adapter table's bank routine
    u16 current_bank;  // FFFFh: none mapped yet
    u16 ati_port;
    u16 vesa_shift;
};

namespace chip {
constexpr vga::Reg PAR_LOCK{vga::GRDC, 0x0F};     // 05h unlocks the extended registers
constexpr vga::Reg PAR_BANK{vga::GRDC, 0x09};     // window A base in 4 KB units
constexpr u8 ATI_BANK = 0xB2;                     // bits 1-4 the bank
constexpr vga::Reg TRI_VERSION{vga::SEQ, 0x0B};   // reading it selects the new-mode registers
constexpr vga::Reg TRI_BANK{vga::SEQ, 0x0E};      // new-mode control 1: the bank, bit 1 inverted
constexpr vga::File OAK_FILE{0x3DE};              // the Oak's extended registers
constexpr vga::Reg OAK_BANK{OAK_FILE, 0x11};      // read and write bank
constexpr vga::Reg OAK_ID{OAK_FILE, 0x1A};        // an Oak's index port then reads 5Ah or 7Ah
constexpr Port TSENG_KEY{0x3BF};                  // 03h here, then A0h to the mode control
constexpr Port TSENG_SEGMENT{0x3CD};              // read and write bank
// The CGA or MDA mode control port beside the CRTC, which a VGA ignores.
constexpr Port tseng_mode_control(vga::File crtc) { return Port{u16(crtc.index + 4)}; }
constexpr u8 TSENG_ATTR = 0x16, TSENG_CRTC = 0x33;  // hold a change only on a Tseng
}  // namespace chip

// The registers of s.bank that map 64 KB bank b at A000h for writing.
template <class Io> __attribute__((noinline)) void map_bank(Io& io, const BankState& s, u8 b) {
    using namespace chip;
    u8 rw = u8(((b & 0x0F) << 4) | (b & 0x0F));  // read and write bank alike
    switch (s.bank) {
    case Bank::Paradise:
        vga::write(io, PAR_LOCK, 0x05);
        vga::write(io, PAR_BANK, u8(b << 4));
        break;
    case Bank::Ati: {
        vga::Reg r{vga::File{s.ati_port}, ATI_BANK};
        io.cli();
        u8 v = vga::read(io, r);
        vga::write(io, r, u8((v & 0xE1) | (b << 1)));
        io.sti();
        break;
    }
    case Bank::Trident:
        io.cli();
        vga::write(io, vga::GRDC_MISC, u8(vga::read(io, vga::GRDC_MISC) | 0x04));  // 64 KB at A000h
        vga::read(io, TRI_VERSION);
        vga::write(io, TRI_BANK, u8(b ^ 0x02));
        io.sti();
        break;
    case Bank::Tseng:
        io.out(TSENG_KEY, 0x03);
        io.out(tseng_mode_control(vga::CRTC_COLOUR), 0xA0);
        io.out(TSENG_SEGMENT, rw);
        break;
    case Bank::Oak:
        vga::write(io, OAK_BANK, rw);
        break;
    case Bank::Vesa:
        io.vesa_window(u16(b << s.vesa_shift));
        break;
    case Bank::None:
        break;
    }
}

// Maps 64 KB bank b (its low 8 bits) at A000h for writing, unless it is
// mapped: every row asks, so the test stays in the caller.
template <class Io> inline void select_bank(Io& io, BankState& s, u16 bank) {
    u8 b = u8(bank);
    if (b == s.current_bank) return;
    s.current_bank = b;
    map_bank(io, s, b);
}

// The chipset tests after the VESA one: Paradise and ATI signatures in the
// video BIOS, then Trident, Oak and Tseng registers.  An adapter code, or 9.
template <class Io> s16 detect_chipset(Io& io) {
    using namespace adapter_code;
    using namespace chip;
    constexpr char sig[] = "VGA=761295520";  // Paradise at 7Dh, ATI at 31h
    bool par = true, ati = true;
    for (u16 i = 0; i < 4; ++i) par = par && io.rom(u16(0x7D + i)) == u8(sig[i]);
    if (par) return PAR;
    for (u16 i = 0; i < 9; ++i) ati = ati && io.rom(u16(0x31 + i)) == u8(sig[4 + i]);
    if (ati) return ATI;

    vga::select(io, TRI_VERSION);
    io.delay();
    u8 t = vga::data(io, TRI_VERSION.file);
    if (t == 0x02) return VGA;  // an older Trident: plain VGA, no further tests
    if (t == 0x03 || t == 0x04 || t == 0x13 || t == 0x23 || t == 0x83 || t == 0x93) return TRI;

    vga::select(io, OAK_ID);
    u8 o = vga::selected(io, OAK_FILE);
    if (o == 0x5A || o == 0x7A) return OAK;

    vga::File crtc = vga::crtc(io);
    io.out(TSENG_KEY, 0x03);
    io.out(tseng_mode_control(crtc), 0xA0);
    // Attribute register 16h bit 4, then CRTC register 33h's low four bits:
    // only a Tseng keeps a change to both.  Every access here is paced.
    vga::Paced<Io> p{io};
    vga::attr_reset(p, crtc);
    vga::attr_state(p);  // read and dropped, as the probe has always done
    vga::attr_index(p, TSENG_ATTR);
    u8 first = vga::attr_data(p);
    vga::attr_write(p, crtc, TSENG_ATTR, u8(first ^ 0x10));
    u8 back = vga::attr_read(p, crtc, TSENG_ATTR);
    vga::attr_write(p, crtc, TSENG_ATTR, first);
    if (back == first) return VGA;
    u8 a = vga::read(p, vga::Reg{crtc, TSENG_CRTC});
    vga::set_data(p, crtc, u8(a ^ 0x0F));
    u8 c = vga::data(p, crtc);
    vga::set_data(p, crtc, a);
    return (a & 0x0F) == (c & 0x0F) ? VGA : TNG;
}
