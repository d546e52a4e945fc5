// Far memory as the graphics and picture code sees it.  Under DOS it is reached
// through the segment registers; the host tests back each segment with a RAM
// block (tests/host/ram_screen.cpp) that checks every access against its size.
#pragma once
#include "dos/types.h"

#ifdef KRX_DOS
#include "dos/farptr.h"
#include "dos/process.h"

inline u8 vm_get(Far a) { return peekb(a); }
inline void vm_put(Far a, u8 v) { pokeb(a, v); }
inline void vm_fill(Far d, u8 v, u16 n) { far_fill(d, v, n); }
inline void vm_copy(Far d, Far s, u16 n) { far_copy(d, s, n); }
inline void vm_copyw(Far d, Far s, u16 words) { far_copyw(d, s, words); }
inline u16 vm_alloc(u16 paras) { return dos::mem_alloc(paras); }

#else
#include "dos/far.h"

u8 vm_get(Far a);
void vm_put(Far a, u8 v);
void vm_fill(Far d, u8 v, u16 n);
void vm_copy(Far d, Far s, u16 n);
void vm_copyw(Far d, Far s, u16 words);
u16 vm_alloc(u16 paras);
// A pointer to n bytes from a on, for loops that store many.
u8* vm_span(Far a, u16 n);
#endif

// The library keeps addresses as one 32-bit number: segment high, offset low.
constexpr Far far_of(u32 a) { return Far{u16(a >> 16), u16(a)}; }
constexpr u32 addr_of(Far f) { return u32(f.seg) << 16 | f.off; }
