// Bank registers and chipset probes of the six super-VGA kinds, written once
// against a port seam: the program passes the real ports, the host tests a
// recorder.  An Io has in(port), inw(port), out(port, v), outw(port, v),
// cli(), sti(), delay(), rom(offset) (a byte of the video BIOS at C000h) and
// vesa_window(position).
#pragma once
#include "picshow/modes.h"

struct BankState {
    s16 adapter;
    u16 current_bank;  // FFFFh: none mapped yet
    u16 ati_port;
    u16 vesa_shift;
};

// Maps 64 KB bank b (its low 8 bits) at A000h for writing.
template <class Io> void select_bank(Io& io, BankState& s, u16 bank) {
    u8 b = u8(bank);
    if (b == s.current_bank) return;
    s.current_bank = b;
    u8 rw = u8(((b & 0x0F) << 4) | (b & 0x0F));  // read and write bank alike
    switch (s.adapter) {
    case adapter_code::PAR:
        io.outw(0x3CE, 0x050F);                   // GC 0Fh := 05h unlocks
        io.outw(0x3CE, u16((b << 12) + 0x09));    // GC 09h := base in 4 KB units
        break;
    case adapter_code::ATI: {
        io.cli();
        io.out(s.ati_port, 0xB2);
        u8 v = io.in(u16(s.ati_port + 1));
        io.outw(s.ati_port, u16(((v & 0xE1) | (b << 1)) << 8 | 0xB2));  // bits 1-4 bank
        io.sti();
        break;
    }
    case adapter_code::TRI: {
        io.cli();
        io.out(0x3CE, 0x06);
        u8 v = io.in(0x3CF);
        io.outw(0x3CE, u16((v | 0x04) << 8 | 0x06));  // GC 06h: 64 KB map at A000h
        io.out(0x3C4, 0x0B);
        io.in(0x3C5);                                 // selects the new-mode registers
        io.outw(0x3C4, u16((b ^ 0x02) << 8 | 0x0E));  // SEQ 0Eh: the bank
        io.sti();
        break;
    }
    case adapter_code::TNG:
        io.out(0x3BF, 0x03);
        io.out(0x3D8, 0xA0);  // unlock the extended registers
        io.out(0x3CD, rw);    // segment select
        break;
    case adapter_code::OAK:
        io.outw(0x3DE, u16(rw << 8 | 0x11));
        break;
    case adapter_code::VESA:
        io.vesa_window(u16(b << s.vesa_shift));
        break;
    default:
        break;
    }
}

// The chipset tests after the VESA one: Paradise and ATI signatures in the
// video BIOS, then Trident, Oak and Tseng registers.  An adapter code, or 9.
template <class Io> s16 detect_chipset(Io& io) {
    using namespace adapter_code;
    constexpr char sig[] = "VGA=761295520";  // Paradise at 7Dh, ATI at 31h
    bool par = true, ati = true;
    for (u16 i = 0; i < 4; ++i) par = par && io.rom(u16(0x7D + i)) == u8(sig[i]);
    if (par) return PAR;
    for (u16 i = 0; i < 9; ++i) ati = ati && io.rom(u16(0x31 + i)) == u8(sig[4 + i]);
    if (ati) return ATI;

    io.out(0x3C4, 0x0B);
    io.delay();
    u8 t = io.in(0x3C5);
    if (t == 0x02) return VGA;  // an older Trident: plain VGA, no further tests
    if (t == 0x03 || t == 0x04 || t == 0x13 || t == 0x23 || t == 0x83 || t == 0x93) return TRI;

    io.out(0x3DE, 0x1A);
    u8 o = io.in(0x3DE);
    if (o == 0x5A || o == 0x7A) return OAK;

    bool colour = io.in(0x3CC) & 1;
    u16 mode_ctl = colour ? 0x3D8 : 0x3B8, status = colour ? 0x3DA : 0x3BA;
    u16 crtc = colour ? 0x3D4 : 0x3B4;
    io.out(0x3BF, 0x03);
    io.out(mode_ctl, 0xA0);  // unlocks the Tseng extended registers
    // Attribute register 16h bit 4: 36h is index 16h with the display kept on.
    auto attr_index = [&]() {
        io.in(status);  // resets the index/data flip-flop
        io.delay();
        io.out(0x3C0, 0x36);
        io.delay();
    };
    io.in(status);
    io.delay();
    io.inw(0x3C0);
    io.delay();
    io.out(0x3C0, 0x36);
    io.delay();
    u8 first = io.in(0x3C1);
    io.delay();
    attr_index();
    io.out(0x3C0, u8(first ^ 0x10));
    io.delay();
    attr_index();
    u8 back = io.in(0x3C1);
    io.delay();
    attr_index();
    io.out(0x3C0, first);
    io.delay();
    if (back == first) return VGA;
    // CRTC register 33h, low four bits.
    io.out(crtc, 0x33);
    io.delay();
    u8 a = io.in(u16(crtc + 1));
    io.delay();
    io.out(u16(crtc + 1), u8(a ^ 0x0F));
    io.delay();
    u8 c = io.in(u16(crtc + 1));
    io.delay();
    io.out(u16(crtc + 1), a);
    return (a & 0x0F) == (c & 0x0F) ? VGA : TNG;
}
