// Block copy and fill between any two segments.
#include "farptr.h"

// Copies upward and relies on the direction flag being clear. If dst lies above src inside the
// same block, bytes already written are read again: from offset 0 to 1, the first byte spreads
// over all n.
void far_copy(Far dst, Far src, u16 n) {
    // The string instruction addresses through full ESI and EDI, so the offsets are widened to
    // clear the upper halves.
    u32 si = src.off, di = dst.off, cx = n;
    asm volatile("pushw %%ds\n\t"
                 "pushw %%es\n\t"
                 "movw %w[ss], %%ds\n\t"
                 "movw %w[ds], %%es\n\t"
                 "rep movsb (%%esi), %%es:(%%edi)\n\t"
                 "popw %%es\n\t"
                 "popw %%ds"
                 : "+S"(si), "+D"(di), "+c"(cx)
                 : [ss] "r"(src.seg), [ds] "r"(dst.seg)
                 : "memory");
}

// Counts words, so 8000h from offset 0 covers a whole 64K segment, one byte more than far_copy's
// count can express.
void far_copyw(Far dst, Far src, u16 words) {
    u32 si = src.off, di = dst.off, cx = words;
    asm volatile("pushw %%ds\n\t"
                 "pushw %%es\n\t"
                 "movw %w[ss], %%ds\n\t"
                 "movw %w[ds], %%es\n\t"
                 "rep movsw (%%esi), %%es:(%%edi)\n\t"
                 "popw %%es\n\t"
                 "popw %%ds"
                 : "+S"(si), "+D"(di), "+c"(cx)
                 : [ss] "r"(src.seg), [ds] "r"(dst.seg)
                 : "memory");
}

void far_fill(Far dst, u8 v, u16 n) {
    u32 di = dst.off, cx = n;
    // stosb writes through ES alone, so DS stays untouched.
    asm volatile("pushw %%es\n\t"
                 "movw %w[ds], %%es\n\t"
                 "rep stosb %%al, %%es:(%%edi)\n\t"
                 "popw %%es"
                 : "+D"(di), "+c"(cx)
                 : "a"(v), [ds] "r"(dst.seg)
                 : "memory");
}

// AX is stored low byte first: 0720h puts 20h, then 07h.
void far_fillw(Far dst, u16 v, u16 words) {
    u32 di = dst.off, cx = words;
    asm volatile("pushw %%es\n\t"
                 "movw %w[ds], %%es\n\t"
                 "rep stosw %%ax, %%es:(%%edi)\n\t"
                 "popw %%es"
                 : "+D"(di), "+c"(cx)
                 : "a"(v), [ds] "r"(dst.seg)
                 : "memory");
}
