// A typed directory's rules and a path's directory part.
#include "install/dirs.h"
#include "dos/paths.h"
#include "dos/str.h"

namespace inst {

bool dir_of(const char* full, char* out, u16 size) {
    u16 n = paths::dir_len(full);
    if (n) --n;  // the backslash goes too
    if (n + 1u > size) return false;
    memcpy(out, full, n);
    out[n] = 0;
    return true;
}

void drop_slash(char* dir) {
    u16 n = u16(strlen(dir));
    if (n && dir[n - 1] == '\\') dir[n - 1] = 0;
}

namespace {
// What DOS takes in a file name from blank (20h) to 7Fh, one bit each: letters,
// digits and these marks, less "%", which a batch file holding the path would
// expand.  Bytes from 80h are taken too.
constexpr char NAME_MARKS[] = "!#$&'()-@^_`{}~.";
struct NameMap {
    u8 bits[12] = {};
    constexpr NameMap() {
        for (u8 c = 0x20; c < 0x80; ++c) {
            bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            for (const char* m = NAME_MARKS; *m; ++m) ok = ok || *m == char(c);
            if (ok) bits[(c - 0x20) >> 3] = u8(bits[(c - 0x20) >> 3] | 1 << (c & 7));
        }
    }
};
constexpr NameMap NAMES;
bool name_char(char c) {
    u8 u = u8(c);
    return u >= 0x80 || (u >= 0x20 && (NAMES.bits[(u - 0x20) >> 3] >> (u & 7) & 1));
}
}  // namespace

DirFault check_dir(const char* dir, u16 limit, bool root_ok) {
    char d = to_upper(dir[0]);
    if (d < 'A' || d > 'Z' || dir[1] != ':' || (dir[2] && dir[2] != '\\')) return DIR_DRIVE;
    if (!dir[2] && !root_ok) return DIR_ROOT;
    if (strchr(dir, '*') || strchr(dir, '?')) return DIR_WILD;
    // Each name after a backslash: not empty, not only dots, DOS's characters.
    for (const char* p = dir + 2; *p; ) {
        ++p;  // the backslash
        bool dots = true;
        const char* q = p;
        for (; *q && *q != '\\'; ++q) {
            if (!name_char(*q)) return DIR_NAME;
            dots = dots && *q == '.';
        }
        if (dots) return DIR_NAME;
        p = q;
    }
    return strlen(dir) > limit ? DIR_LONG : DIR_OK;
}

}  // namespace inst
