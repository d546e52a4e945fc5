// The line-input record: what the console's line input reads into, laid out
// as DOS's own buffered input keeps it.
#pragma once
#include "dos/str.h"
#include "dos/types.h"

// Chars is the longest text the record holds; how many characters may be
// typed is set apart (allow) and is at most that.
template <u8 Chars> struct LineRec {
    u8 max;                // the most characters that may be typed, plus one
    u8 len;                // the characters typed
    char text[Chars + 1];  // and the NUL after them

    void allow(u8 most) { max = u8((most < Chars ? most : Chars) + 1); }
    // The text, cut to what the record holds; false when cut.
    bool set(const char* s) {
        bool whole = str_copy(text, s, sizeof text);
        len = u8(strlen(text));
        return whole;
    }
};
