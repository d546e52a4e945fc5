// Option values, their edit rules, and the KRX.CFG and KRX.BAT texts.
#include "setup/config.h"
#include "dos/format.h"
#include "dos/str.h"

using product::pct2;

s16 ynf1, ynf2, ynf3, ynf4, ynf5, ynf7, ynf8;
s16 scanc1, scanc3, scanc4;
u8 buffer[XMS_REC], itmp[PATH_REC], ifp[PATH_REC];

bool rec_set(u8* rec, u8 rec_size, const char* text) {
    bool whole = str_copy(rec_text(rec), text, rec_size - 2u);
    rec[1] = u8(strlen(rec_text(rec)));
    return whole;
}

void cfg_defaults() {
    ynf1 = 1, ynf2 = 1, ynf3 = 3, ynf4 = 4, ynf5 = 0, ynf7 = 1, ynf8 = 0;
    scanc1 = 0x37, scanc3 = 0x4A, scanc4 = 0x4E;  // keypad * - +
    buffer[0] = XMS_MAX;
    rec_set(buffer, XMS_REC, product::DEFAULT_XMS);
    itmp[0] = PATH_MAX;
    rec_set(itmp, PATH_REC, " ");  // start-up puts TEMP or our directory here
    ifp[0] = PATH_MAX;
    rec_set(ifp, PATH_REC, product::DEFAULT_QMB);
}

void yes_or_no(s16* v) { *v = *v == 1 ? 0 : 1; }
void lkey(s16* v) { *v = *v == 1 ? 0 : 1; }
void vesa_supp() {
    if (++ynf3 >= 4) ynf3 = 0;
}
void mouse_call() {
    if (++ynf4 > 4) ynf4 = 0;
}

// Two hex digits of the byte the options hold (values from KRX.CFG are 00h-FFh).
static unsigned hex2(s16 v) { return u8(v); }

bool texts_fit(const u8* rec, const char* t) {
    auto pick = [&](u8* r) -> const char* { return r == rec ? t : rec_text(r); };
    return product::run_texts_fit(pick(buffer), pick(itmp), pick(ifp));
}

u16 cfg_line(char* out) {
    return snformat(out, CFG_SIZE, "%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X %s %s %s", hex2(ynf1),
                    hex2(ynf2), hex2(ynf3), hex2(ynf4), hex2(ynf5), hex2(ynf7), hex2(ynf8),
                    hex2(scanc1), hex2(scanc3), hex2(scanc4), rec_text(buffer), rec_text(itmp),
                    rec_text(ifp));
}

u16 bat_text(char* out) {
    // The V switch has no blank after it, so it runs into the M switch (V1M4):
    // that is the command line the resident tool is given.
    char v[3] = {};
    if (ynf3 != 3) v[0] = 'V', v[1] = char('0' + ynf3);
    char m[4] = {'M', char('0' + ynf4), ' ', 0};
    char x[5], t[2 * PATH_HELD + 1], q[2 * PATH_HELD + 1];
    pct2(x, rec_text(buffer), 2);
    pct2(t, rec_text(itmp), PATH_HELD);
    pct2(q, rec_text(ifp), PATH_HELD);
    bool name = q[0] > ' ';  // an empty name (or one that starts blank) is none
    return snformat(out, BAT_SIZE,
                    "%s%skrx4g %s%s%s%s%s%sX%s H%02X L%02X W%02X #%s %s%s"
                    " %%1 %%2 %%3 %%4\r\n",
                    product::BAT_HEAD, ynf1 == 1 ? "LH " : "", ynf2 == 1 ? "A " : "", v, m, ynf5 == 0 ? "C " : "",
                    ynf7 == 0 ? "N " : "", ynf8 == 0 ? "G " : "", x, hex2(scanc1), hex2(scanc3),
                    hex2(scanc4), t, name ? "@" : "", name ? q : "");
}

namespace {

// What a C text stream treats as blanks between fields.
bool blank(s16 c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

s16 hexval(s16 c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One look-ahead byte over the source; Ctrl-Z ends a text file.
struct Reader {
    ByteSrc& src;
    s16 ahead;
    s16 peek() { return ahead; }
    void skip();
    void skip_blanks() {
        while (blank(ahead)) skip();
    }
};
__attribute__((noinline)) void Reader::skip() {
    s16 c = src.next();
    ahead = c == 0x1A ? -1 : c;
}

bool read_hex(Reader& r, s16* v) {
    r.skip_blanks();
    u8 n = 0;
    s16 x = 0, d;
    while (n < 2 && (d = hexval(r.peek())) >= 0) x = s16(x * 16 + d), ++n, r.skip();
    if (!n) return false;
    *v = x;
    return true;
}

// One blank (not a line end), then a run of non-blank bytes, cut to what the
// record holds; the rest of the run is passed over so the next word starts
// after it.  The word goes into rec only when every byte of it passes (as in
// text_ok; a NUL byte fails too), when it is not empty unless it may be, and
// when KRX.BAT's line 3 still fits with it.
bool read_word(Reader& r, u8* rec, u8 rec_size, bool may_be_empty) {
    s16 c = r.peek();
    if (!blank(c) || c == '\r' || c == '\n') return false;
    r.skip();
    char t[PATH_REC];
    u16 n = 0;
    bool ok = true;
    for (; r.peek() >= 0 && !blank(r.peek()); r.skip()) {
        ok = ok && product::text_char(char(r.peek()));
        if (n + 3u < rec_size) t[n++] = char(r.peek());
    }
    t[n] = 0;
    if (ok && (n || may_be_empty) && texts_fit(rec, t)) rec_set(rec, rec_size, t);
    else cfg_damaged = true;
    return true;
}

struct TextSrc : ByteSrc {
    const char* p;
    const char* end;
};
s16 text_get(ByteSrc* s) {
    TextSrc* t = static_cast<TextSrc*>(s);
    return t->p < t->end ? u8(*t->p++) : -1;
}

}  // namespace

bool cfg_damaged;

int cfg_read(ByteSrc& src) {
    Reader r{src, 0};
    r.skip();
    static s16* const nums[] = {&ynf1, &ynf2, &ynf3, &ynf4, &ynf5, &ynf7, &ynf8, &scanc1, &scanc3, &scanc4};
    int got = 0;
    for (s16* v : nums) {
        s16 x;
        if (!read_hex(r, &x)) return got;
        ++got;
        // KRX.BAT writes VESA and mouse calling as one character each: only a
        // digit is safe there.
        if ((v == &ynf3 || v == &ynf4) && x > 9) cfg_damaged = true;
        else *v = x;
    }
    if (!read_word(r, buffer, XMS_REC, true)) return got;
    if (!read_word(r, itmp, PATH_REC, false)) return got + 1;
    if (!read_word(r, ifp, PATH_REC, true)) return got + 2;
    return got + 3;
}

int cfg_read_text(const char* text, u16 len) {
    TextSrc s;
    s.get = text_get;
    s.p = text;
    s.end = text + len;
    return cfg_read(s);
}
