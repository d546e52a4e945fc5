// Port I/O.  A port number is its own type so it cannot be swapped with a value.
#pragma once
#include "types.h"

struct Port {
    u16 n;
};

inline u8 inb(Port p) {
    u8 v;
    asm volatile("inb %1, %0" : "=a"(v) : "Nd"(p.n));
    return v;
}
inline u16 inw(Port p) {
    u16 v;
    asm volatile("inw %1, %0" : "=a"(v) : "Nd"(p.n));
    return v;
}
inline void outb(Port p, u8 v) { asm volatile("outb %0, %1" ::"a"(v), "Nd"(p.n)); }
inline void outw(Port p, u16 v) { asm volatile("outw %0, %1" ::"a"(v), "Nd"(p.n)); }
// A write to the unused POST port takes about a microsecond on any bus.
inline void io_delay() { asm volatile("outb %%al, $0x80" ::: "eax"); }

inline void cli() { asm volatile("cli" ::: "memory"); }
inline void sti() { asm volatile("sti" ::: "memory"); }
