// Whole files written or replaced over the file services.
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

// Whether the drive of a path has a free cluster (INT 21h AH=36h): a file of
// ours takes one.  Some DOS's FAT code, writing to a full disk, puts the data
// where no cluster is, and the temporary file's entry outlives its removal.
bool room(const char* path) {
    u16 ax = 0x3600, free;
    u16 drive = u8(path[0] & 0x1F);  // the drive letter, A or a as 1
    asm volatile("int $0x21" : "+a"(ax), "=b"(free), "+d"(drive) : : "cx");
    return ax == 0xFFFF || free != 0;  // an unknown drive: let the create say so
}

// Once the old file may be replaced: the temporary file written, the old file
// removed and the temporary one given its name.
int replace_steps(const char* path, Replace& step, const void* data, u16 n) {
    step = Replace::WRITE;
    if (!room(path)) return E_FULL;
    char tmp[PATH_SIZE];
    temp_name(path, tmp);
    int h = create(tmp);
    if (h < 0) {
        step = attributes(tmp) >= 0 ? Replace::IN_WAY : Replace::TEMP;
        return h;
    }
    int e = write_all(h, data, n);
    int c = close(h);
    if (!e) e = c;
    if (!e) {
        step = Replace::NAME;
        e = remove(path);
        if (e == E_NOFILE) e = 0;
        if (!e) e = rename(tmp, path);
    }
    if (e) remove(tmp);
    return e;
}

}  // namespace

void temp_name(const char* path, char* out) {
    while ((*out = *path++)) ++out;
    out[-1] = '$';
}

int replace_or_keep(const char* path, Replace& step, const void* data, u16 n) {
    step = Replace::OLD;
    int a = attributes(path);
    if (a == E_NOFILE) a = 0;
    if (a < 0) return a;
    if (a & (ATTR_READ_ONLY | ATTR_DIR)) return E_DENIED;
    return replace_steps(path, step, data, n);
}

int write_or_none(const char* path, const void* data, u16 n, bool& created) {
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
