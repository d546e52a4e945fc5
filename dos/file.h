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
// DOS writes out what it holds of every disk and forgets it (INT 21h AH=0Dh),
// so that the next look at a disk changed behind its back reads it afresh.
void disk_reset();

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

// Removes a file that must not stay and looks for it again: 0 when it is
// gone, else the negative DOS error (E_DENIED when DOS said it was removed
// but it is still found).
int discard(const char* path);

// What a failed write_or_none did: whether the create had succeeded (which tells
// "cannot create" from "cannot write"), and 0 when nothing of the file is
// left, else discard's error.
struct Unwritten {
    bool created;
    int left;
};

// Writes a whole file, or leaves none: creates path (an existing file is
// truncated), writes the n bytes and closes it; a file that cannot be written
// whole is discarded, and so is one that a break ends the program in.  0 or
// the negative DOS error.
int write_or_none(const char* path, const void* data, u16 n, Unwritten& how);
inline int write_or_none(const char* path, const void* data, u16 n) {
    Unwritten how;
    return write_or_none(path, data, n, how);
}

// Replaces a file with the n bytes whole, or keeps the old file as it was: the
// bytes go into a file beside it, named as it is with a last character '$'
// (KRX.CF$ for KRX.CFG), which then takes its name, so a full disk cannot leave
// it half written.  path begins with its drive ("C:\KRX\KRX.CFG").  A file
// marked read-only (or a directory of that name) is not replaced, and nothing
// is written to a drive with no free cluster; the temporary file is removed
// after any failure (nothing is registered against a break: its one caller,
// krxsetup, takes none).  0 or the negative DOS error; step says which step
// failed (it comes second so that the register-argument build keeps it in a
// register).
enum class Replace : u8 {
    OLD,     // the old file may not be replaced
    TEMP,    // the temporary file could not be created
    IN_WAY,  // ... because a directory or read-only file holds its name
    WRITE,   // no room, or the bytes could not be written
    NAME,    // the old file could not go, or the new one take its name
};
int replace_or_keep(const char* path, Replace& step, const void* data, u16 n);
// The name of path's temporary file: out holds as many bytes as path (a name,
// not an empty text), PATH_SIZE for any.
constexpr u8 PATH_SIZE = 128;
void temp_name(const char* path, char* out);

// Appends the n bytes to a text file, created when missing, and closes it.
// The text ends at the first Ctrl-Z end mark, where DOS's command interpreter
// stops reading, so the bytes go there: a mark that is the file's last byte is
// written over, as a text-mode append does; a mark with more behind it stays,
// with all behind it, after the new bytes (nothing is lost, and nothing past
// the end of the text comes to life).  0 or the negative DOS error; opened
// says whether the file had been opened.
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
