// The four memory routines the compiler may call on its own.
#include "types.h"

extern "C" {
void* memcpy(void* d, const void* s, size_t n) {
    // The string move advances d, so the start is kept for the return value.
    void* r = d;
    asm volatile("rep movsb (%%esi), %%es:(%%edi)" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
    return r;
}
void* memset(void* d, int v, size_t n) {
    void* r = d;
    asm volatile("rep stosb %%al, %%es:(%%edi)" : "+D"(d), "+c"(n) : "a"(v) : "memory");
    return r;
}
void* memmove(void* d, const void* s, size_t n) {
    u8* dp = (u8*)d;
    const u8* sp = (const u8*)s;
    // A forward copy is right when the destination starts at or below the source, or past its end.
    // With n 0 one of the two tests always holds, so n - 1 below cannot wrap.
    if (dp <= sp || dp >= sp + n) return memcpy(d, s, n);
    // Overlapping with the destination above: copy backward.
    dp += n - 1;
    sp += n - 1;
    // The direction flag is cleared again at once, because the forward string instructions in
    // memcpy and memset count on it being clear.
    asm volatile("std\n\trep movsb (%%esi), %%es:(%%edi)\n\tcld"
                 : "+D"(dp), "+S"(sp), "+c"(n) : : "memory");
    return d;
}
int memcmp(const void* a, const void* b, size_t n) {
    const u8 *p = (const u8*)a, *q = (const u8*)b;
    for (; n; --n, ++p, ++q)
        if (*p != *q) return *p - *q;
    return 0;
}

size_t strlen(const char* s) {
    const char* p = s;
    while (*p) ++p;
    return p - s;
}
char* strcpy(char* d, const char* s) {
    char* r = d;
    while ((*d++ = *s++)) {}
    return r;
}
char* strcat(char* d, const char* s) {
    strcpy(d + strlen(d), s);
    return d;
}
int strcmp(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    // Compared as unsigned bytes, so 0x80 sorts above 0x7F even where char is signed.
    return u8(*a) - u8(*b);
}
int strncmp(const char* a, const char* b, size_t n) {
    for (; n; --n, ++a, ++b)
        if (*a != *b || !*a) return u8(*a) - u8(*b);
    return 0;
}
char* strchr(const char* s, int c) {
    for (;; ++s) {
        // Tested before the end check, so a c of 0 finds the terminator.
        if (*s == char(c)) return (char*)s;
        if (!*s) return nullptr;
    }
}
char* strrchr(const char* s, int c) {
    const char* r = nullptr;
    for (;; ++s) {
        if (*s == char(c)) r = s;
        if (!*s) return (char*)r;
    }
}
}
