// DOS files and directories.  Every call returns a count, a handle or 0 on
// success and a negative DOS error code on failure.
#pragma once
#include "far.h"

namespace dos {

enum Mode : u8 { READ = 0, WRITE = 1, UPDATE = 2 };
enum Whence : u8 { FROM_START = 0, FROM_HERE = 1, FROM_END = 2 };

constexpr int E_NOFILE = -2, E_NOPATH = -3, E_DENIED = -5, E_NOMORE = -18;

int create(const char* path);                  // truncates an existing file
int open(const char* path, Mode m);
int open_far(Far path, Mode m);                // a path in another segment (the environment's)
int read(int h, void* buf, u16 n);
int read_far(int h, Far buf, u16 n);
int write(int h, const void* buf, u16 n);
int write_far(int h, Far buf, u16 n);
s32 seek(int h, s32 off, Whence w);            // new position or a negative error
int close(int h);
int mkdir(const char* path);
int rmdir(const char* path);                   // only an empty one
int chdir(const char* path);                   // of the drive the path names
int remove(const char* path);
int rename(const char* from, const char* to);  // the new name must not exist yet
// The attributes of a file or directory (ATTR_*), or a negative DOS error
// (E_NOFILE when there is none).
int attributes(const char* path);
constexpr u8 ATTR_READ_ONLY = 0x01, ATTR_DIR = 0x10;

// The fully qualified name DOS gives a path (drive, root, upper case, no "." or
// ".."), so that two spellings of one file compare equal; out holds 128 bytes.
int truename(const char* path, char* out);
// Whether a drive ('A', 'B' ...) is a floppy or another drive whose medium can
// change: CD-ROM and network drives answer the question with an error.
bool removable(char drive);

struct __attribute__((packed)) FindData {       // the DOS transfer area of a search
    u8 reserved[21];
    u8 attr;
    u16 time, date;
    u32 size;
    char name[13];
};
int find_first(const char* pattern, u8 attr, FindData& fd);
int find_next(FindData& fd);

// The message for an error, in plain words ("No such file or directory").
const char* error_text(int err);

// Writes the whole buffer; a short write is reported as a full disk.
int write_all(int h, const void* buf, u16 n);

// Writes a whole file, or leaves none: creates path (an existing file is
// truncated), writes the n bytes and closes it; a file that cannot be written
// whole is removed, and so is one that a break ends the program in.  0 or
// the negative DOS error; created says whether the create had succeeded,
// which tells "cannot create" from "cannot write".
int write_file(const char* path, const void* data, u16 n, bool& created);
inline int write_file(const char* path, const void* data, u16 n) {
    bool created;
    return write_file(path, data, n, created);
}

// Appends the n bytes to a text file, created when missing, and closes it; a
// final Ctrl-Z end mark is written over, as a text-mode append does.  0 or the
// negative DOS error; opened says whether the file had been opened.
int append_file(const char* path, const void* data, u16 n, bool& opened);
inline int append_file(const char* path, const void* data, u16 n) {
    bool opened;
    return append_file(path, data, n, opened);
}

// An open file, closed when the guard goes.
class File {
public:
    explicit File(int h) : h_(h) {}
    ~File() { close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    explicit operator bool() const { return h_ >= 0; }
    int handle() const { return h_; }
    int error() const { return h_ < 0 ? h_ : 0; }
    // Closes it now: 0, or the DOS error of the close (the last of a write).
    int close() {
        int e = h_ >= 0 ? ::dos::close(h_) : 0;
        h_ = -1;
        return e;
    }
private:
    int h_;
};

constexpr int E_FULL = -0x27;  // "disk full", as DOS 4+ names it

}  // namespace dos
