// printf-style formatting into a sink: the screen, a DOS handle or a buffer.
#pragma once
#include <stdarg.h>
#include "types.h"

struct Sink {
    void (*put)(Sink* self, char c);
    u32 count = 0;  // characters produced
    void emit(char c) { put(this, c); ++count; }
};

// %s %c %d %i %u %x %X %%, the l size prefix, the flags - and 0, a width and a
// precision (for %s, the most characters taken); both may be given as *.
void vformat(Sink& out, const char* fmt, va_list ap);
void format(Sink& out, const char* fmt, ...);

// Writes into buf, cut to size-1 characters and always terminated; returns the
// length the full text would have had.
struct BufSink : Sink {
    char* buf;
    u16 size;
    BufSink(char* b, u16 n);
};
u16 snformat(char* buf, u16 size, const char* fmt, ...);
u16 vsnformat(char* buf, u16 size, const char* fmt, va_list ap);
