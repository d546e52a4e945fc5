// Path arithmetic that needs no DOS: directory lists and joins.
#pragma once
#include "types.h"

namespace paths {

// Takes the next directory of a list such as PATH ("C:\DOS;;D:\BIN") into dir and
// advances p past it; empty entries and entries too long for dir are skipped.
// False at the end of the list.  P is any character pointer, so the DOS side
// walks PATH where the environment holds it, however long it is.
template <class P> bool next_dir(P& p, char* dir, u16 size) {
    for (;;) {
        while (*p == ';') ++p;
        if (!*p) return false;
        u16 n = 0;
        bool fits = true;
        for (; *p && *p != ';'; ++p) {
            if (n + 1u < size) dir[n++] = *p;
            else fits = false;
        }
        dir[n] = 0;
        if (fits) return true;
    }
}

// dir + "\" (unless dir ends in "\" or ":" or is empty) + name; false when cut.
bool join(const char* dir, const char* name, char* out, u16 size);

// The part of path up to and including its last backslash ("" when none).
u16 dir_len(const char* path);

}  // namespace paths
