// The texts of KRX.BAT's line 3: % doubled, the temporary path replaced.
#include "product/krxbat.h"

namespace product {

__attribute__((noinline)) const char* pct2(char* out, const char* s, u8 n) {
    char* o = out;
    for (; *s && n; ++s, --n) {
        if (*s == '%') *o++ = '%';
        *o++ = *s;
    }
    *o = 0;
    return out;
}

u16 bat_len(const char* s, u8 n) {
    u16 len = 0;
    for (; *s && n; ++s, --n) len = u16(len + (*s == '%' ? 2 : 1));
    return len;
}

bool run_texts_fit(const char* xms, const char* temp, const char* qmb) {
    return bat_len(xms, XMS_WRITTEN) + bat_len(temp) + bat_len(qmb) <= RUN_TEXTS_MAX;
}

u16 set_temp(const char* bat, const char* temp, char* out, u16 size) {
    const char* p = bat;
    while (*p && !(p[0] == ' ' && p[1] == '#')) ++p;
    if (!*p) return 0;
    p += 2;
    const char* rest = p;
    while (*rest && *rest != ' ' && *rest != '\r' && *rest != '\n') ++rest;
    // The text up to the path, the new path, the text after the old one.
    const char* from[3] = {bat, temp, rest};
    const char* upto[3] = {p, nullptr, nullptr};
    u16 n = 0;
    for (u8 k = 0; k < 3; ++k)
        for (const char* q = from[k]; q != upto[k] && *q; ++q) {
            bool twice = k == 1 && *q == '%';
            if (n + 1u + twice >= size) return 0;
            if (twice) out[n++] = '%';
            out[n++] = *q;
        }
    out[n] = 0;
    return n;
}

}  // namespace product
