// The standard VGA register files, one small accessor each, written against a
// port seam: the programs pass vga::hw (the real ports), host tests a recorder
// with the same in(Port), inw(Port), out(Port, u8), outw(Port, u16) (and
// delay() where vga::Paced is used).  Chipset code reaches its own extended
// registers through the same indexed-file accessors.
#pragma once
#include "dos/far.h"
#include "dos/io.h"
#ifdef KRX_DOS
#include "dos/farptr.h"
#endif

// Each accessor is a port access or three: always inlined, so a call costs
// no more than the accesses themselves.
#define VGA_INLINE inline __attribute__((always_inline))

namespace vga {

// ---- indexed files: sequencer, graphics controller, CRTC ------------------

// An indexed register file: its index port, the data port one above.
struct File {
    u16 index;
    constexpr Port index_port() const { return Port{index}; }
    constexpr Port data_port() const { return Port{u16(index + 1)}; }
};
constexpr File SEQ{0x3C4}, GRDC{0x3CE}, CRTC_MONO{0x3B4}, CRTC_COLOUR{0x3D4};

// One register of a file: a register named with its file cannot be swapped
// with a value, nor written through the wrong index port.
struct Reg {
    File file;
    u8 index;
};
constexpr Reg SEQ_MAP_MASK{SEQ, 0x02};     // planes that take writes
constexpr Reg SEQ_MEMORY_MODE{SEQ, 0x04};
constexpr Reg GRDC_READ_MAP{GRDC, 0x04};   // the plane that reads come from
constexpr Reg GRDC_MODE{GRDC, 0x05};
constexpr Reg GRDC_MISC{GRDC, 0x06};       // memory map, odd/even

// The index register as it stands (to be put back after a change).
template <class Io> VGA_INLINE u8 selected(Io& io, File f) { return io.in(f.index_port()); }
template <class Io> VGA_INLINE void select(Io& io, Reg r) { io.out(r.file.index_port(), r.index); }
// The data of the selected register.
template <class Io> VGA_INLINE u8 data(Io& io, File f) { return io.in(f.data_port()); }
template <class Io> VGA_INLINE void set_data(Io& io, File f, u8 v) { io.out(f.data_port(), v); }
template <class Io> VGA_INLINE u8 read(Io& io, Reg r) {
    select(io, r);
    return data(io, r.file);
}
// Index and value in one word write, which every VGA decodes as the two.
template <class Io> VGA_INLINE void write(Io& io, Reg r, u8 v) {
    io.outw(r.file.index_port(), u16(v << 8 | r.index));
}

// ---- miscellaneous output, CRTC base, input status ------------------------

constexpr Port MISC_READ{0x3CC};
constexpr u8 MISC_COLOUR = 0x01;  // CRTC and status at 3Dxh, else at 3Bxh
template <class Io> VGA_INLINE u8 misc(Io& io) { return io.in(MISC_READ); }

// The CRTC where the miscellaneous register puts it: colour or monochrome.
template <class Io> VGA_INLINE File crtc(Io& io) { return misc(io) & MISC_COLOUR ? CRTC_COLOUR : CRTC_MONO; }

// Input status 1 sits six ports above its CRTC's index; reading it also
// turns the attribute controller's flip-flop to the index.
constexpr u8 STATUS_RETRACE = 0x08;
constexpr Port status_port(File crtc) { return Port{u16(crtc.index + 6)}; }
template <class Io> VGA_INLINE u8 status(Io& io, File crtc) { return io.in(status_port(crtc)); }

// ---- attribute controller -------------------------------------------------

// Index and data share one write port, told apart by a flip-flop; every
// index goes out with bit 5 set so that the display stays on.
constexpr Port ATTR{0x3C0}, ATTR_DATA_READ{0x3C1};
constexpr u8 ATTR_DISPLAY_ON = 0x20;
template <class Io> VGA_INLINE void attr_reset(Io& io, File crtc) { status(io, crtc); }
template <class Io> VGA_INLINE void attr_index(Io& io, u8 i) { io.out(ATTR, u8(i | ATTR_DISPLAY_ON)); }
template <class Io> VGA_INLINE u8 attr_data(Io& io) { return io.in(ATTR_DATA_READ); }
template <class Io> VGA_INLINE void attr_set_data(Io& io, u8 v) { io.out(ATTR, v); }
// The index and the selected register's data in one word read.
template <class Io> VGA_INLINE u16 attr_state(Io& io) { return io.inw(ATTR); }
template <class Io> VGA_INLINE u8 attr_read(Io& io, File crtc, u8 i) {
    attr_reset(io, crtc);
    attr_index(io, i);
    return attr_data(io);
}
template <class Io> VGA_INLINE void attr_write(Io& io, File crtc, u8 i, u8 v) {
    attr_reset(io, crtc);
    attr_index(io, i);
    attr_set_data(io, v);
}

// ---- DAC --------------------------------------------------------------------

constexpr Port DAC_MASK{0x3C6}, DAC_WRITE_INDEX{0x3C8}, DAC_DATA{0x3C9};
template <class Io> VGA_INLINE void dac_mask(Io& io, u8 m) { io.out(DAC_MASK, m); }
template <class Io> VGA_INLINE void dac_write_index(Io& io, u8 i) { io.out(DAC_WRITE_INDEX, i); }
template <class Io> VGA_INLINE void dac_data(Io& io, u8 v) { io.out(DAC_DATA, v); }

// count colour registers from first on, red, green and blue (six bits each)
// taken from next(): the DAC moves to the next register by itself after each
// blue, so the index is written once.
template <class Io, class Next> void dac_stream(Io& io, u8 first, u16 count, Next next) {
    dac_write_index(io, first);
    for (u16 i = 0; i < 3 * count; ++i) dac_data(io, next());
}
// The same from colour triples in this segment.
template <class Io> void dac_load(Io& io, u8 first, const u8* p, u16 count) {
    dac_stream(io, first, count, [&] { return *p++; });
}
#ifdef KRX_DOS
// And from another segment.
template <class Io> void dac_load(Io& io, u8 first, Far p, u16 count) {
    dac_stream(io, first, count, [&] {
        u8 v = peekb(p);
        p = p + 1;
        return v;
    });
}
#endif

// ---- the plane-2 window -----------------------------------------------------

// The character generator's plane 2 alone at A000h, sequential, read and
// written: the registers that open it, in the order they are changed.
struct RegValue {
    Reg reg;
    u8 value;
};
constexpr u8 PLANE2_REGS = 5;
constexpr RegValue PLANE2[PLANE2_REGS] = {
    {SEQ_MAP_MASK, 0x04},     // write plane 2 only
    {SEQ_MEMORY_MODE, 0x07},  // sequential addressing
    {GRDC_MODE, 0x00},        // write mode 0, read mode 0
    {GRDC_MISC, 0x04},        // A000h, 64 KB, no odd/even
    {GRDC_READ_MAP, 0x02},    // read plane 2
};

// Opens the window: the two index registers into index (sequencer, then
// graphics controller), each register's value into saved before it is
// changed.  close puts each value back with one word write and then both
// index registers, so that a BIOS sequence an interrupt handler broke into
// goes on with the index it had chosen.
template <class Io> VGA_INLINE void plane2_open(Io& io, u8 (&saved)[PLANE2_REGS], u8 (&index)[2]) {
    index[0] = selected(io, SEQ);
    index[1] = selected(io, GRDC);
    for (u8 i = 0; i < PLANE2_REGS; ++i) {
        select(io, PLANE2[i].reg);
        saved[i] = data(io, PLANE2[i].reg.file);
        set_data(io, PLANE2[i].reg.file, PLANE2[i].value);
    }
}
template <class Io> VGA_INLINE void plane2_close(Io& io, const u8 (&saved)[PLANE2_REGS], const u8 (&index)[2]) {
    for (u8 i = 0; i < PLANE2_REGS; ++i) write(io, PLANE2[i].reg, saved[i]);
    io.out(SEQ.index_port(), index[0]);
    io.out(GRDC.index_port(), index[1]);
}

// Plane 2 open for as long as the guard lives; the values it saves go where
// the caller keeps them.  Text memory at B800h is not reachable meanwhile.
template <class Io> class Plane2Window {
public:
    Plane2Window(Io& io, u8 (&saved)[PLANE2_REGS], u8 (&index)[2]) : io_(io), saved_(saved), index_(index) {
        plane2_open(io_, saved_, index_);
    }
    ~Plane2Window() { plane2_close(io_, saved_, index_); }
    Plane2Window(const Plane2Window&) = delete;
    Plane2Window& operator=(const Plane2Window&) = delete;
private:
    Io& io_;
    u8 (&saved_)[PLANE2_REGS];
    u8 (&index_)[2];
};

// ---- seams --------------------------------------------------------------------

// Every access followed by an I/O recovery delay: for probes of registers
// that a card may not have.
template <class Io> struct Paced {
    Io& io;
    u8 in(Port p) {
        u8 v = io.in(p);
        io.delay();
        return v;
    }
    u16 inw(Port p) {
        u16 v = io.inw(p);
        io.delay();
        return v;
    }
    void out(Port p, u8 v) {
        io.out(p, v);
        io.delay();
    }
    void outw(Port p, u16 v) {
        io.outw(p, v);
        io.delay();
    }
};

#ifdef KRX_DOS
// The real ports.
struct Hw {
    static u8 in(Port p) { return inb(p); }
    static u16 inw(Port p) { return ::inw(p); }
    static void out(Port p, u8 v) { outb(p, v); }
    static void outw(Port p, u16 v) { ::outw(p, v); }
    static void delay() { io_delay(); }
};
constexpr Hw hw{};
#endif

}  // namespace vga

#undef VGA_INLINE
