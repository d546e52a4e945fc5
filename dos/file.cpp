// The file services of INT 21h.
#include "file.h"
#include "farptr.h"

extern "C" u8 crit_error;  // set by the critical-error handler (dos/breaks.S)
u8 crit_error;

namespace dos {
namespace {

u16 near_off(const void* p) { return u16(u32(p)); }

// The negative DOS error of a call that came back with the carry set.  A call
// that the critical-error handler failed returns 53h; the device's own error,
// which that handler kept, says more.
__attribute__((noinline)) int fail(u16 ax) { return ax == 0x53 && crit_error ? -int(crit_error) : -int(ax); }

// INT 21h with AX, CX and DS:DX (DS = ES = this program's segment, as always):
// AX back, or the negative DOS error.  The carry goes in set, so that a call
// this DOS does not know reads as a failure.
// (The order of the arguments is that of the registers they come in.)
__attribute__((noinline)) int call_dx(u16 ax, const void* dx, u16 cx = 0) {
    bool cf;
    asm volatile("stc\n\tint $0x21" : "+a"(ax), "=@ccc"(cf) : "c"(cx), "d"(near_off(dx)) : "memory");
    return cf ? fail(ax) : ax;
}

// The same with BX (a handle) and CX loaded and DX an offset in segment ds;
// in each of its two callers, where its arguments are at hand.
__attribute__((always_inline)) inline int call_bx(u16 ax, u16 bx, u16 cx, Far dx) {
    bool cf;
    asm volatile("push %%ds\n\tmov %[ds], %%ds\n\tstc\n\tint $0x21\n\tpop %%ds"
                 : "+a"(ax), "=@ccc"(cf)
                 : "b"(bx), "c"(cx), "d"(dx.off), [ds] "r"(dx.seg)
                 : "memory");
    return cf ? fail(ax) : ax;
}

// 0 for a call that succeeded, else its negative error.
int ok(int e) { return e < 0 ? e : 0; }

}  // namespace

int create(const char* path) { return call_dx(0x3C00, path); }
int open(const char* path, Mode m) { return call_dx(u16(0x3D00 | m), path); }
int open_far(Far path, Mode m) { return call_bx(u16(0x3D00 | m), 0, 0, path); }
int mkdir(const char* path) { return ok(call_dx(0x3900, path)); }
int rmdir(const char* path) { return ok(call_dx(0x3A00, path)); }
int chdir(const char* path) { return ok(call_dx(0x3B00, path)); }
int remove(const char* path) { return ok(call_dx(0x4100, path)); }

int rename(const char* from, const char* to) {
    u16 ax = 0x5600;
    bool cf;
    // DS:DX the old name, ES:DI the new one
    asm volatile("stc\n\tint $0x21" : "+a"(ax), "=@ccc"(cf) : "d"(near_off(from)), "D"(near_off(to)) : "memory");
    return cf ? fail(ax) : 0;
}

int attributes(const char* path) {
    u16 ax = 0x4300, cx;
    bool cf;
    asm volatile("stc\n\tint $0x21" : "+a"(ax), "=c"(cx), "=@ccc"(cf) : "d"(near_off(path)) : "memory");
    return cf ? fail(ax) : cx;
}

int truename(const char* path, char* out) {
    u16 ax = 0x6000;
    bool cf;
    // DS:SI the name, ES:DI the 128-byte result
    asm volatile("stc\n\tint $0x21" : "+a"(ax), "=@ccc"(cf) : "S"(near_off(path)), "D"(near_off(out)) : "memory");
    return cf ? fail(ax) : 0;
}

bool removable(char drive) {
    u16 ax = 0x4408;
    bool cf;
    asm volatile("stc\n\tint $0x21" : "+a"(ax), "=@ccc"(cf) : "b"(u16(u8((drive | 0x20) - 'a' + 1))) : "memory");
    return cf || ax == 0;
}

void disk_reset() {
    u16 ax = 0x0D00;
    asm volatile("int $0x21" : "+a"(ax) : : "memory");
}

int read_far(int h, Far buf, u16 n) { return call_bx(0x3F00, u16(h), n, buf); }
int write_far(int h, Far buf, u16 n) { return call_bx(0x4000, u16(h), n, buf); }
int read(int h, void* buf, u16 n) { return read_far(h, Far{this_seg(), near_off(buf)}, n); }
int write(int h, const void* buf, u16 n) { return write_far(h, Far{this_seg(), near_off(buf)}, n); }

int write_all(int h, const void* buf, u16 n) {
    int w = write(h, buf, n);
    return w < 0 ? w : w < n ? E_FULL : 0;
}

s32 seek(int h, s32 off, Whence w) {
    u16 ax = u16(0x4200 | w), dx = u16(off);
    bool cf;
    asm volatile("stc\n\tint $0x21"
                 : "+a"(ax), "+d"(dx), "=@ccc"(cf)
                 : "b"(u16(h)), "c"(u16(u32(off) >> 16))
                 : "memory");
    return cf ? -s32(ax) : s32(u32(dx) << 16 | ax);
}

int close(int h) {
    u16 ax = 0x3E00;
    bool cf;
    asm volatile("stc\n\tint $0x21" : "+a"(ax), "=@ccc"(cf) : "b"(u16(h)) : "memory");
    return cf ? fail(ax) : 0;
}

static void set_dta(FindData& fd) { call_dx(0x1A00, &fd); }

int find_first(const char* pattern, u8 attr, FindData& fd) {
    set_dta(fd);
    return ok(call_dx(0x4E00, pattern, attr));
}

int find_next(FindData& fd) {
    set_dta(fd);
    return ok(call_dx(0x4F00, nullptr));
}

// The message of each code, in the order of the codes, one after the other;
// the last is for any other code.  (Error 3, a missing directory, reads as 2.)
constexpr u8 error_codes[] = {2, 4, 5, 6, 8, 15, 18, 19, 21, 31, 0x27};
constexpr char error_texts[] =
    "No such file or directory\0"
    "Too many open files\0"
    "Permission denied\0"
    "Bad file number\0"
    "Not enough memory\0"
    "Invalid drive\0"
    "No more files\0"
    "Disk is write-protected\0"
    "Drive not ready\0"
    "General failure\0"
    "Disk full\0"
    "Disk error";

const char* error_text(int err) {
    u8 code = u8(err < 0 ? -err : err);
    if (code == 3) code = 2;
    const char* t = error_texts;
    for (u8 c : error_codes) {
        if (c == code) break;
        while (*t++) {}
    }
    return t;
}

}  // namespace dos
