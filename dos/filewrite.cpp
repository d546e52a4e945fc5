// Whole files written, and text files appended to, over the file services.
#include "breaks.h"
#include "file.h"

namespace dos {
namespace {

// Closes after a write: the first error of the two (the close is the last of
// the writes).
int closed(int h, int e) {
    int c = close(h);
    return e ? e : c;
}

// A handle at the end of the text, or the negative DOS error.
int open_append(const char* path) {
    int h = open(path, UPDATE);
    if (h == E_NOFILE) h = create(path);
    if (h < 0) return h;
    if (seek(h, 0, FROM_END) > 0) {
        u8 last = 0;
        seek(h, -1, FROM_END);
        if (read(h, &last, 1) == 1 && last == 0x1A) seek(h, -1, FROM_END);
    }
    return h;
}

}  // namespace

// The look afterwards also makes sure the removal reached the disk: DOSBox
// keeps a floppy image's last written sector in its buffer until the image
// is read again.
int discard(const char* path) {
    int e = remove(path);
    if (attributes(path) < 0) return 0;
    return e ? e : E_DENIED;
}

int write_file(const char* path, const void* data, u16 n, Unwritten& how) {
    int h = create(path);
    how = Unwritten{h >= 0, 0};
    if (h < 0) return h;
    int e;
    {
        brk::Unfinished unfinished(path, h);
        e = write_all(h, data, n);
    }
    e = closed(h, e);
    if (e) how.left = discard(path);
    return e;
}

int append_file(const char* path, const void* data, u16 n, bool& opened) {
    int h = open_append(path);
    opened = h >= 0;
    return h < 0 ? h : closed(h, write_all(h, data, n));
}

}  // namespace dos
