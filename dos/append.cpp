// Text appended to a file where its text ends, at its first Ctrl-Z.
#include "file.h"

namespace dos {
namespace {

constexpr u8 END_MARK = 0x1A;
// The most bytes after the end mark that an append keeps behind the new text
// (an editor's second mark or line end; a file with more is left alone).
constexpr u16 TAIL_MAX = 128;
constexpr int E_FAIL = -0x1F;

// 0 with the file at pos, or the negative DOS error.
int go(int h, s32 pos) {
    s32 r = seek(h, pos, FROM_START);
    return r < 0 ? int(r) : 0;
}

// Where the text ends: the first end mark, else the file's end; or the
// negative DOS error.  The file is left after the bytes read.
s32 text_end(int h, u8* b) {
    int e = go(h, 0);
    if (e) return e;
    for (s32 at = 0;;) {
        int got = read(h, b, TAIL_MAX);
        if (got <= 0) return got < 0 ? got : at;
        for (int k = 0; k < got; ++k)
            if (b[k] == END_MARK) return at + k;
        at += got;
    }
}

int append_at_text_end(int h, const void* data, u16 n) {
    u8 tail[TAIL_MAX];
    s32 size = seek(h, 0, FROM_END);
    s32 at = size < 0 ? size : text_end(h, tail);
    if (at < 0) return int(at);
    // A mark that is the last byte is written over; a mark with more behind
    // it stays, with all behind it, after the new text.
    s32 keep = size - at > 1 ? size - at : 0;
    if (keep > TAIL_MAX) return E_FAIL;
    int e = go(h, at);
    if (!e && keep && read(h, tail, u16(keep)) != keep) e = E_FAIL;
    if (!e) e = go(h, at);
    if (!e) e = write_all(h, data, n);
    return e || !keep ? e : write_all(h, tail, u16(keep));
}

}  // namespace

int append_file(const char* path, const void* data, u16 n, bool& opened) {
    int h = open(path, UPDATE);
    if (h == E_NOFILE) h = create(path);
    opened = h >= 0;
    if (h < 0) return h;
    int e = append_at_text_end(h, data, n);
    int c = close(h);
    return e ? e : c;
}

}  // namespace dos
