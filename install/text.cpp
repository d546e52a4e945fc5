// The installer's small formatter, its line search and its command tail.
#include "install/text.h"
#include "dos/str.h"

namespace inst {

void LineFinder::put(char c) {
    if (ended) return;
    if (c == 0x1A) ended = true, c = '\n';
    if (c == '\r' || c == '\n') {
        if (live && at == len) found = true;
        at = 0, live = true;
    } else if (live && at < len && to_upper(c) == to_upper(want[at])) {
        ++at;
    } else {
        live = false;
    }
}

u16 vfill(char* out, u16 size, const char* f, va_list ap) {
    char *p = out, *last = out + size - 1;
    while (char c = *f++) {
        const char* s = nullptr;
        char digits[6];
        if (c == '%') {
            c = *f++;
            if (!c) break;
            if (c == 's') s = va_arg(ap, const char*);
            if (c == 'u') {
                char* d = digits + sizeof digits - 1;
                *d = 0;
                u16 v = u16(va_arg(ap, unsigned));
                do *--d = char('0' + v % 10);
                while (v /= 10);
                s = d;
            }
        }
        if (!s) {
            if (p < last) *p++ = c;
            continue;
        }
        while (*s && p < last) *p++ = *s++;
    }
    *p = 0;
    return u16(p - out);
}

u16 fill(char* out, u16 size, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    u16 n = vfill(out, size, fmt, ap);
    va_end(ap);
    return n;
}

bool skip_logos(const char* tail) {
    while (*tail == ' ' || *tail == '\t') ++tail;
    return *tail == '!';
}

}  // namespace inst
