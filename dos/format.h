// printf-style formatting into a sink: the screen, a DOS handle or a buffer.
#pragma once
#include <stdarg.h>
#include "file.h"
#include "str.h"
#include "types.h"

struct Sink {
    void (*put)(Sink* self, char c);
    u16 count = 0;  // characters produced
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

// Text for a DOS handle (dos/out.cpp), reaching DOS a buffer at a time: when
// the buffer is full and when the sink is flushed or goes.  As text (the
// default) each line feed goes out as CR LF, as the console and text files
// want it; raw, for texts that carry their own CR LF, bytes go as they are.
// Write errors are not reported.
struct HandleSink : Sink {
    explicit HandleSink(int h, bool text = true) : Sink{text ? text_put : raw_put}, handle(u16(h)) {}
    ~HandleSink() { flush(); }
    HandleSink(const HandleSink&) = delete;
    HandleSink& operator=(const HandleSink&) = delete;
    void flush();
    static void text_put(Sink* self, char c);
    static void raw_put(Sink* self, char c);

    u16 handle;
    u8 n = 0;
    char buf[128];
};

namespace dos {
constexpr int STDOUT = 1;
// Standard output, formatted through a HandleSink as text.
void print(const char* fmt, ...);
// Standard output as it is, in one DOS call: for texts that carry their CR LF.
inline void say(const char* text) { write(STDOUT, text, u16(strlen(text))); }
// The same into another handle, such as a file being written.
void vhprint(int handle, const char* fmt, va_list ap);
}  // namespace dos
