// Path arithmetic that needs no DOS: directory lists and joins.
#pragma once
#include "types.h"

namespace paths {

// Takes the next directory of a list such as PATH ("C:\DOS;;D:\BIN") into dir and
// advances p past it; empty entries and entries too long for dir are skipped.
// False at the end of the list.  P is any character pointer, so the DOS side
// walks PATH where the environment holds it, however long it is.
template <class P> bool next_dir(P& pos, char* dir, u16 size) {
    P p = pos;  // a copy: a write into dir could be one into pos, for all the compiler knows
    bool found = false;
    while (!found) {
        while (*p == ';') ++p;
        if (!*p) break;
        u16 n = 0;
        found = true;
        for (; *p && *p != ';'; ++p) {
            if (n + 1u < size) dir[n++] = *p;
            else found = false;
        }
        dir[n] = 0;
    }
    pos = p;
    return found;
}

// dir + "\" (unless dir ends in "\" or ":" or is empty) + name; false when cut.
bool join(const char* dir, const char* name, char* out, u16 size);

// The part of path up to and including its last backslash ("" when none).
u16 dir_len(const char* path);

}  // namespace paths
