// dos/file.h over POSIX calls, so that code which reads and writes through DOS
// handles runs under the host tests as it stands.
#include "tests/host/dos_files.h"
#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

// Maps the DOS file calls onto POSIX ones. Each call passes its outcome through result or error,
// so a caller sees a count, handle or zero on success and a negative code on failure. write_all
// goes through write and so raises the counter as well.
unsigned dos_write_calls;

int memory_file(const void* data, size_t n) {
    int h = memfd_create("krx", 0);
    // Writing leaves the position at the end, hence the seek back. A short write or failed seek
    // closes the handle and returns -1.
    if (h >= 0 && (::write(h, data, n) != ssize_t(n) || ::lseek(h, 0, SEEK_SET) != 0)) ::close(h), h = -1;
    return h;
}

namespace dos {
namespace {

int error() { return errno == ENOENT ? E_NOFILE : errno == EACCES ? E_DENIED : -31; }
int result(long r) { return r < 0 ? error() : int(r); }

}  // namespace

// DOS gives a created file a handle for reading and writing.
int create(const char* path) { return result(::open(path, O_RDWR | O_CREAT | O_TRUNC, 0644)); }
int open(const char* path, Mode m) {
    return result(::open(path, m == READ ? O_RDONLY : m == WRITE ? O_WRONLY : O_RDWR));
}
int read(int h, void* buf, u16 n) { return result(::read(h, buf, n)); }
int write(int h, const void* buf, u16 n) {
    ++dos_write_calls;
    return result(::write(h, buf, n));
}
int write_all(int h, const void* buf, u16 n) {
    int w = write(h, buf, n);
    return w < 0 ? w : w < n ? E_FULL : 0;
}
s32 seek(int h, s32 off, Whence w) {
    return s32(result(::lseek(h, off, w == FROM_START ? SEEK_SET : w == FROM_HERE ? SEEK_CUR : SEEK_END)));
}
int close(int h) { return ::close(h) < 0 ? error() : 0; }
int remove(const char* path) { return ::unlink(path) < 0 ? error() : 0; }

}  // namespace dos
