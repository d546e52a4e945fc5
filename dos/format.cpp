// The formatter: one pass over the format, numbers built right to left.
#include "format.h"

namespace {

// Widths and precisions are held to what a screen or a record can use, so a
// wild one neither overflows nor pads for ever.
constexpr s16 MAX_FIELD = 9999;

s16 held(int n) { return s16(n > MAX_FIELD ? MAX_FIELD : n < -MAX_FIELD ? -MAX_FIELD : n); }

}  // namespace

// Every conversion comes down to a text (a string, a character or the digits
// of a number) and its fill: one path writes them all.
void vformat(Sink& out, const char* f, va_list ap) {
    while (char c = *f++) {
        if (c != '%') {
            out.emit(c);
            continue;
        }
        bool left = false, zero = false;
        for (;; ++f) {
            if (*f == '-') left = true;
            else if (*f == '0') zero = true;
            else break;
        }
        // The width, then after a "." the precision: each digits or a "*".
        s16 sizes[2] = {0, -1};
        for (u8 k = 0; k < 2; ++k) {
            if (k) {
                if (*f != '.') break;
                ++f;
            }
            s16 n = 0;
            if (*f == '*') {
                ++f;
                n = held(va_arg(ap, int));
            } else {
                for (; *f >= '0' && *f <= '9'; ++f) n = n > 999 ? MAX_FIELD : s16(n * 10 + (*f - '0'));
            }
            sizes[k] = n;
        }
        s16 width = sizes[0], prec = sizes[1];
        if (width < 0) left = true, width = s16(-width);
        // int and long are one size on either side (32 bits), so l changes nothing.
        if (*f == 'l') ++f;
        c = *f;
        if (!c) break;
        ++f;
        char tmp[11];
        const char* s;
        u16 len;
        char fill = ' ';
        switch (c) {
        case 's':
            s = va_arg(ap, const char*);
            if (!s) s = "(null)";
            for (len = 0; s[len] && (prec < 0 || len < u16(prec)); ++len) {}
            break;
        case 'c':  // each of these takes an int (a char comes as one)
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X': {
            u32 v = va_arg(ap, u32);
            char* p = tmp + sizeof tmp;
            if (c == 'c') {
                *--p = char(v);
            } else {
                bool neg = (c == 'd' || c == 'i') && s32(v) < 0;
                if (neg) v = 0u - v;
                u8 base = c == 'x' || c == 'X' ? 16 : 10;
                char lower = c == 'x' ? 0x20 : 0;  // digits have the bit already
                do {
                    *--p = char("0123456789ABCDEF"[v % base] | lower);
                    v /= base;
                } while (v);
                if (neg) *--p = '-';
                if (zero) fill = '0';
            }
            s = p;
            len = u16(tmp + sizeof tmp - p);
            break;
        }
        default:  // %% and anything unknown stand for themselves
            out.emit(c);
            continue;
        }
        u16 gap = len < u16(width) ? u16(width - len) : 0;
        if (!left) {
            // A zero fill goes after the sign.
            if (fill == '0' && *s == '-') out.emit(*s++), --len;
            for (; gap; --gap) out.emit(fill);
        }
        for (; len; --len) out.emit(*s++);
        for (; gap; --gap) out.emit(' ');
    }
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
