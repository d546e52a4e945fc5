// Path building and field writing, shared by the installer and its host tests.
#include "install/plan.h"
#include "dos/paths.h"
#include "dos/str.h"

namespace inst {

bool build_targ(const char* target, char targ[NFILES][TARG_SLOT]) {
    if (strlen(target) > MAX_TARGET) return false;
    for (u8 i = 0; i < NFILES; ++i) {
        str_copy(targ[i], target, TARG_SLOT);
        str_append(targ[i], targname[i], TARG_SLOT);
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
        u16 n = left > BLOCK ? BLOCK : u16(left);
        int got = m.read(&m, n);
        if (got < 0) return {READ_ERROR, got};
        if (got != n) return {READ_SHORT, 0};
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
// Besides letters, digits and bytes from 80h: what DOS takes in a file name,
// less "%", which a batch file holding the path would expand.
constexpr char NAME_MARKS[] = "!#$&'()-@^_`{}~.";
bool name_char(char c) {
    u8 u = u8(c);
    return u >= 0x80 || (u >= '0' && u <= '9') || (to_upper(c) >= 'A' && to_upper(c) <= 'Z') ||
           (c && strchr(NAME_MARKS, c));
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

u16 set_temp(const char* bat, const char* temp, char* out, u16 size) {
    const char* p = bat;
    while (*p && !(p[0] == ' ' && p[1] == '#')) ++p;
    if (!*p) return 0;
    p += 2;
    const char* rest = p;
    while (*rest && *rest != ' ' && *rest != '\r' && *rest != '\n') ++rest;
    u16 head = u16(p - bat);
    if (head + strlen(temp) + strlen(rest) >= size) return 0;
    memcpy(out, bat, head);
    strcpy(out + head, temp);
    strcat(out, rest);
    return u16(strlen(out));
}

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

bool skip_logos(const char* tail) {
    while (*tail == ' ' || *tail == '\t') ++tail;
    return *tail == '!';
}

}  // namespace inst
