// The formatter: one pass over the format, numbers built right to left.
#include "format.h"

namespace {

struct Spec {
    bool left = false, zero = false, is_long = false;
    int width = 0, prec = -1;
};

void pad(Sink& out, int n, char c) {
    while (n-- > 0) out.emit(c);
}

void field(Sink& out, const Spec& sp, const char* s, int len, bool numeric) {
    int fill = sp.width - len;
    if (!sp.left) {
        // A zero fill goes after the sign.
        if (numeric && sp.zero && *s == '-') {
            out.emit('-');
            ++s, --len;
        }
        pad(out, fill, numeric && sp.zero ? '0' : ' ');
    }
    while (len-- > 0) out.emit(*s++);
    if (sp.left) pad(out, fill, ' ');
}

void number(Sink& out, const Spec& sp, u32 v, bool neg, unsigned base, bool upper) {
    char tmp[12];
    char* p = tmp + sizeof tmp;
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    do {
        *--p = digits[v % base];
        v /= base;
    } while (v);
    if (neg) *--p = '-';
    field(out, sp, p, int(tmp + sizeof tmp - p), true);
}

// Widths and precisions are held to what a screen or a record can use, so a
// wild one neither overflows nor pads for ever.
constexpr int MAX_FIELD = 9999;

int star_or_digits(const char*& f, va_list& ap) {
    if (*f == '*') {
        ++f;
        int n = va_arg(ap, int);
        return n > MAX_FIELD ? MAX_FIELD : n < -MAX_FIELD ? -MAX_FIELD : n;
    }
    int n = 0;
    for (; *f >= '0' && *f <= '9'; ++f)
        if (n <= MAX_FIELD) n = n * 10 + (*f - '0');
    return n > MAX_FIELD ? MAX_FIELD : n;
}

}  // namespace

void vformat(Sink& out, const char* f, va_list ap0) {
    va_list ap;
    va_copy(ap, ap0);
    while (*f) {
        if (*f != '%') {
            out.emit(*f++);
            continue;
        }
        ++f;
        Spec sp;
        for (;; ++f) {
            if (*f == '-') sp.left = true;
            else if (*f == '0') sp.zero = true;
            else break;
        }
        sp.width = star_or_digits(f, ap);
        if (sp.width < 0) sp.left = true, sp.width = -sp.width;
        if (*f == '.') {
            ++f;
            sp.prec = star_or_digits(f, ap);
        }
        if (*f == 'l') sp.is_long = true, ++f;
        char c = *f;
        if (!c) break;
        ++f;
        switch (c) {
        case 's': {
            const char* s = va_arg(ap, const char*);
            if (!s) s = "(null)";
            int n = 0;
            while (s[n] && (sp.prec < 0 || n < sp.prec)) ++n;
            field(out, sp, s, n, false);
            break;
        }
        case 'c': {
            char ch = char(va_arg(ap, int));
            field(out, sp, &ch, 1, false);
            break;
        }
        case 'd':
        case 'i': {
            s32 v = sp.is_long ? va_arg(ap, s32) : s32(va_arg(ap, int));
            number(out, sp, v < 0 ? 0u - u32(v) : u32(v), v < 0, 10, false);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            u32 v = sp.is_long ? va_arg(ap, u32) : u32(va_arg(ap, unsigned));
            number(out, sp, v, false, c == 'u' ? 10 : 16, c == 'X');
            break;
        }
        default:  // %% and anything unknown stand for themselves
            out.emit(c);
        }
    }
    va_end(ap);
}

void format(Sink& out, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vformat(out, fmt, ap);
    va_end(ap);
}

static void buf_put(Sink* s, char c) {
    BufSink* b = static_cast<BufSink*>(s);
    if (b->count + 1u < b->size) b->buf[b->count] = c;
}

BufSink::BufSink(char* b, u16 n) : Sink{buf_put}, buf(b), size(n) {}

u16 vsnformat(char* buf, u16 size, const char* fmt, va_list ap) {
    BufSink b(buf, size);
    vformat(b, fmt, ap);
    if (size) buf[b.count < size ? b.count : size - 1] = 0;
    return b.count;
}

u16 snformat(char* buf, u16 size, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    u16 n = vsnformat(buf, size, fmt, ap);
    va_end(ap);
    return n;
}
