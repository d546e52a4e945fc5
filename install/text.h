// The installer's texts: filled in, a line looked for in a text file, the command tail read.
#pragma once
#include <stdarg.h>
#include "dos/types.h"

namespace inst {

// The installer's texts with their paths and numbers filled in: %s takes a
// string, %u a number below 65,536, %% stands for %, and that is all they
// need.  Cut to size-1 characters (size is at least 1) and terminated; the
// length written.
u16 vfill(char* out, u16 size, const char* fmt, va_list ap);
u16 fill(char* out, u16 size, const char* fmt, ...);

// Looks for one whole line, without regard to case, in a text fed byte by
// byte; a Ctrl-Z ends the text.
struct LineFinder {
    const char* want;
    u16 len;
    u16 at = 0;
    bool live = true, found = false, ended = false;
    LineFinder(const char* w, u16 n) : want(w), len(n) {}
    void put(char c);
    bool end() { put('\n'); return found; }
};

// Whether the first argument of a command tail begins with "!".
bool skip_logos(const char* tail);

}  // namespace inst
