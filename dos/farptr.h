// Far memory: reads and writes at segment:offset through FS (one access) or GS
// (a pointer kept for a loop), and block copy and fill with string instructions.
#pragma once
#include "far.h"


#define FAR_FS __attribute__((address_space(257)))
#define FAR_GS __attribute__((address_space(256)))

inline void set_fs(u16 seg) { asm volatile("movw %0, %%fs" ::"rm"(seg) : "memory"); }
inline void set_gs(u16 seg) { asm volatile("movw %0, %%gs" ::"rm"(seg) : "memory"); }

// FS for one access: a constant segment straight from memory, a computed one
// from its register (with "rm" the compiler would first store it on the stack).
inline void fs_for(u16 seg) {
    if (__builtin_constant_p(seg)) set_fs(seg);
    else asm volatile("movw %0, %%fs" ::"r"(seg) : "memory");
}
template <class T> inline T peek(Far a) {
    fs_for(a.seg);
    return *(volatile T FAR_FS*)(u32)a.off;
}
template <class T> inline void poke(Far a, T v) {
    fs_for(a.seg);
    *(volatile T FAR_FS*)(u32)a.off = v;
}
inline u8 peekb(Far a) { return peek<u8>(a); }
inline u16 peekw(Far a) { return peek<u16>(a); }
inline void pokeb(Far a, u8 v) { poke<u8>(a, v); }
inline void pokew(Far a, u16 v) { poke<u16>(a, v); }

// A typed pointer into the segment held in GS: the caller sets GS once (set_gs)
// and then indexes as into a near array.
template <class T> using GsPtr = T FAR_GS*;
template <class T> inline GsPtr<T> gs_ptr(u16 off) { return (GsPtr<T>)(u32)off; }

// CS = DS = SS: this program's one segment, read where it is needed.
inline u16 this_seg() {
    u16 s;
    asm("movw %%cs, %0" : "=r"(s));
    return s;
}
void far_copy(Far dst, Far src, u16 n);          // rep movsb, forward
void far_copyw(Far dst, Far src, u16 words);    // rep movsw, forward
void far_fill(Far dst, u8 v, u16 n);             // rep stosb
void far_fillw(Far dst, u16 v, u16 words);       // rep stosw
inline void far_get(void* dst, Far src, u16 n) { far_copy(Far{this_seg(), u16(u32(dst))}, src, n); }
inline void far_put(Far dst, const void* src, u16 n) { far_copy(dst, Far{this_seg(), u16(u32(src))}, n); }
