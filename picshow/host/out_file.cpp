// Writing a tool's output without losing a file of the user's.
#include "picshow/host/out_file.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include "picshow/host/image.h"

namespace {

bool write_all(int fd, const std::vector<u8>& data) {
    for (size_t done = 0; done < data.size();) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Closes fd; false if the writing or the closing failed, errno the first cause.
bool finish(int fd, bool written) {
    int saved = errno;
    bool closed = close(fd) == 0;
    if (!written) errno = saved;
    return written && closed;
}

bool fail(std::string& err) { return err = std::strerror(errno), false; }

// A device or a pipe takes the bytes as they come; there is nothing to rename.
bool write_through(const std::string& path, const std::vector<u8>& data, std::string& err) {
    int fd = open(path.c_str(), O_WRONLY | O_NOCTTY);
    if (fd < 0) return fail(err);
    return finish(fd, write_all(fd, data)) || fail(err);
}

// The new file is written beside the old one under a name mkstemp makes
// unique, and renamed onto it only when it is whole on the disk.
bool replace(const std::string& path, mode_t mode, const std::vector<u8>& data, std::string& err) {
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    // Named after the file, within the longest name a directory takes.
    std::string tmp = dir + "." + path.substr(dir.size(), 200) + ".XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) return fail(err);
    if (finish(fd, fchmod(fd, mode) == 0 && write_all(fd, data) && fsync(fd) == 0) &&
        rename(tmp.c_str(), path.c_str()) == 0)
        return true;
    int saved = errno;
    unlink(tmp.c_str());
    errno = saved;
    return fail(err);
}

mode_t new_file_mode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool write_output(const std::string& path, const std::vector<u8>& data, std::string& err) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return fail(err);
        if (lstat(path.c_str(), &st) == 0) return err = "a symbolic link to a file that is not there", false;
        return replace(path, new_file_mode(), data, err);
    }
    if (S_ISDIR(st.st_mode)) return errno = EISDIR, fail(err);
    if (!S_ISREG(st.st_mode)) return write_through(path, data, err);
    // Through a link to the file it names, so that the link stays a link.
    char real[PATH_MAX];
    if (lstat(path.c_str(), &st) != 0) return fail(err);
    if (!S_ISLNK(st.st_mode)) return replace(path, st.st_mode & 0777, data, err);
    if (!realpath(path.c_str(), real) || stat(real, &st) != 0) return fail(err);
    return replace(real, st.st_mode & 0777, data, err);
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The build's own files (picart, the tests) go the same way.
bool write_file_atomic(const std::string& path, const std::vector<u8>& data) {
    std::string err;
    return write_output(path, data, err);
}
