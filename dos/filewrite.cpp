// Whole files written over the file services.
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

}  // namespace

int write_file(const char* path, const void* data, u16 n, bool& created) {
    int h = create(path);
    created = h >= 0;
    if (h < 0) return h;
    int e;
    {
        brk::Unfinished unfinished(path, h);
        e = write_all(h, data, n);
    }
    e = closed(h, e);
    if (e) remove(path);
    return e;
}

}  // namespace dos
