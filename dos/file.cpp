// The file services of INT 21h.
#include "file.h"
#include "farptr.h"
#include "regs.h"

extern "C" u8 crit_error;  // set by the critical-error handler (dos/breaks.S)
u8 crit_error;

namespace dos {
namespace {

u16 near_off(const void* p) { return u16(u32(p)); }

// A call that the critical-error handler failed returns 53h; the device's own
// error, which that handler kept, says more.
__attribute__((noinline)) int result(const Regs& r, int ok) {
    if (!r.cf()) return ok;
    return r.ax == 0x53 && crit_error ? -int(crit_error) : -int(r.ax);
}

int path_call(u8 ah, const char* path, u16 cx = 0, u8 al = 0) {
    Regs r;
    r.ah = ah;
    r.al = al;
    r.cx = cx;
    r.dx = near_off(path);
    int21(r);
    return result(r, r.ax);
}

int io_call(u8 ah, int h, Far buf, u16 n) {
    Regs r;
    r.ah = ah;
    r.bx = u16(h);
    r.cx = n;
    r.ds = buf.seg;
    r.dx = buf.off;
    int21(r);
    return result(r, r.ax);
}

}  // namespace

int create(const char* path) { return path_call(0x3C, path); }
int open(const char* path, Mode m) { return path_call(0x3D, path, 0, m); }
int mkdir(const char* path) { int e = path_call(0x39, path); return e < 0 ? e : 0; }
int rmdir(const char* path) { int e = path_call(0x3A, path); return e < 0 ? e : 0; }
int chdir(const char* path) { int e = path_call(0x3B, path); return e < 0 ? e : 0; }
int remove(const char* path) { int e = path_call(0x41, path); return e < 0 ? e : 0; }

int rename(const char* from, const char* to) {
    Regs r;
    r.ah = 0x56;
    r.dx = near_off(from);  // DS:DX the old name, ES:DI the new one
    r.di = near_off(to);
    int21(r);
    return result(r, 0);
}

int attributes(const char* path) {
    Regs r;
    r.ax = 0x4300;
    r.dx = near_off(path);
    int21(r);
    return result(r, r.cx);
}

int truename(const char* path, char* out) {
    Regs r;
    r.ah = 0x60;
    r.si = near_off(path);  // DS:SI the name, ES:DI the 128-byte result
    r.di = near_off(out);
    int21(r);
    return result(r, 0);
}

bool removable(char drive) {
    Regs r;
    r.ax = 0x4408;
    r.bl = u8((drive | 0x20) - 'a' + 1);
    int21(r);
    return r.cf() || r.ax == 0;
}

int read_far(int h, Far buf, u16 n) { return io_call(0x3F, h, buf, n); }
int write_far(int h, Far buf, u16 n) { return io_call(0x40, h, buf, n); }
int read(int h, void* buf, u16 n) { return read_far(h, Far{this_seg(), near_off(buf)}, n); }
int write(int h, const void* buf, u16 n) { return write_far(h, Far{this_seg(), near_off(buf)}, n); }

int write_all(int h, const void* buf, u16 n) {
    int w = write(h, buf, n);
    return w < 0 ? w : w < n ? E_FULL : 0;
}

s32 seek(int h, s32 off, Whence w) {
    Regs r;
    r.ah = 0x42;
    r.al = w;
    r.bx = u16(h);
    r.cx = u16(u32(off) >> 16);
    r.dx = u16(off);
    int21(r);
    return r.cf() ? -s32(r.ax) : s32(u32(r.dx) << 16 | r.ax);
}

int close(int h) {
    Regs r;
    r.ah = 0x3E;
    r.bx = u16(h);
    int21(r);
    return result(r, 0);
}

static void set_dta(FindData& fd) {
    Regs r;
    r.ah = 0x1A;
    r.dx = near_off(&fd);
    int21(r);
}

int find_first(const char* pattern, u8 attr, FindData& fd) {
    set_dta(fd);
    int e = path_call(0x4E, pattern, attr);
    return e < 0 ? e : 0;
}

int find_next(FindData& fd) {
    set_dta(fd);
    Regs r;
    r.ah = 0x4F;
    int21(r);
    return result(r, 0);
}

struct ErrorName {
    u8 code;
    const char* text;
};

constexpr ErrorName error_names[] = {
    {2, "No such file or directory"},
    {3, "No such file or directory"},
    {4, "Too many open files"},
    {5, "Permission denied"},
    {6, "Bad file number"},
    {8, "Not enough memory"},
    {15, "Invalid drive"},
    {18, "No more files"},
    {19, "Disk is write-protected"},
    {21, "Drive not ready"},
    {31, "General failure"},
    {0x27, "Disk full"},
};

const char* error_text(int err) {
    u8 code = u8(err < 0 ? -err : err);
    for (const ErrorName& e : error_names)
        if (e.code == code) return e.text;
    return "Disk error";
}

}  // namespace dos
