// Path building and field writing, shared by the installer and its host tests.
#include "install/plan.h"
#include "dos/paths.h"
#include "dos/str.h"

namespace inst {

// Computes an installation's paths and strings, checks typed directories, scans and edits text,
// and runs the block copy; reads and writes go through callbacks the caller supplies. build_targ
// must succeed before put_krx4g_fields, which takes its strings from that table. The path builders
// answer false when text does not fit, whereas vfill and fill cut it. drop_slash belongs before
// check_dir, which refuses a trailing backslash.
bool build_targ(const char* target, char targ[NFILES][TARG_SLOT]) {
    // fill would cut a long path silently, so the length has to be tested first.
    if (strlen(target) > MAX_TARGET) return false;
    for (u8 i = 0; i < NFILES; ++i) {
        fill(targ[i], TARG_SLOT, "%s%s", target, targname[i]);
    }
    return true;
}

bool put_field(FieldWriter& w, const krxres::Field& f, const char* s) {
    u16 n = u16(strlen(s) + 1);
    return n <= f.room && w.put(&w, f.pos, s, n);
}

bool put_krx4g_fields(FieldWriter& w, const char targ[NFILES][TARG_SLOT]) {
    for (u8 k = 0; k < 7; ++k)
        if (!put_field(w, krxres::KRX4G_FIELDS[k], targ[KRX4G_FIELD_FILE[k]])) return false;
    return true;
}

MoveResult move_blocks(BlockMover& m, u32 left) {
    for (;;) {
        // A length of 110,000 makes two blocks of 55,000; the second has n == left and is the
        // final one, with no empty block after it. A length of 0 still makes one pass with n = 0.
        u16 n = left > BLOCK ? BLOCK : u16(left);
        int got = m.read(&m, n);
        if (got < 0) return {READ_ERROR, got};
        if (got != n) return {READ_SHORT, 0};
        // A refusal here leaves the final block unwritten, though earlier blocks are already out.
        if (n == left && m.finish && !m.finish(&m, n)) return {NO_FIELDS, 0};
        int put = m.write(&m, n);
        if (put < 0) return {WRITE_ERROR, put};
        if (put != n) return {WRITE_SHORT, 0};
        if (n == left) return {MOVED, 0};
        left -= n;
    }
}

namespace {
bool join2(char* out, u16 size, const char* a, const char* b, const char* c = "") {
    return str_copy(out, a, size) && str_append(out, b, size) && str_append(out, c, size);
}
}  // namespace

bool glance_strings(const char* target, const char* font_dir, char out[6][DIR_SLOT]) {
    bool ok = join2(out[0], DIR_SLOT, target, krxres::GLANCE_SCR_NAME);
    // The join stands left of && so that it runs even after an earlier one failed.
    for (u8 k = 0; k < 4; ++k) ok = join2(out[1 + k], DIR_SLOT, font_dir, "\\", krxres::FONT_FILES[k]) && ok;
    return join2(out[5], DIR_SLOT, target, krxres::GLANCE_TMP_NAME) && ok;
}

bool krx95_strings(const char* win95_dir, char out[2][49]) {
    bool ok = join2(out[0], 49, win95_dir, krxres::NOTEPAD_NAME);
    return join2(out[1], 49, win95_dir, krxres::EXPLORER_NAME) && ok;
}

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
        // 20h is a multiple of 8, so c & 7 is the bit within its byte: "A" (41h) is bit 1 of
        // bits[4].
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
    // Left to right, each test shields the next: "C" fails at dir[1], so nothing past its NUL is
    // read.
    if (d < 'A' || d > 'Z' || dir[1] != ':' || (dir[2] && dir[2] != '\\')) return DIR_DRIVE;
    if (!dir[2] && !root_ok) return DIR_ROOT;
    // Tested before the names, because name_char refuses * and ? too and would turn this into
    // DIR_NAME.
    if (strchr(dir, '*') || strchr(dir, '?')) return DIR_WILD;
    // Each name after a backslash: not empty, not only dots, DOS's characters.
    for (const char* p = dir + 2; *p; ) {
        ++p;  // the backslash
        // Starting true makes an empty name, as in "C:\A\\B", fail like "." and "..".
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

void LineFinder::put(char c) {
    if (ended) return;
    // Ctrl-Z first acts as a line end, so a last line without CR or LF is still compared.
    if (c == 0x1A) ended = true, c = '\n';
    if (c == '\r' || c == '\n') {
        // A line longer than want has already cleared live, so only a whole line matches.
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
                // Digits are made from the right, 105 as 5, 0, 1; the do loop gives "0" for zero.
                do *--d = char('0' + v % 10);
                while (v /= 10);
                s = d;
            }
        }
        // s is still null for plain characters, %% and unknown letters after %, which print as
        // themselves and take no argument.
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
