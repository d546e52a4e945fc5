// The program's own start data (PSP, environment, command tail), running other
// programs, and the end of this one.
#pragma once
#include "types.h"

namespace dos {

// The program segment prefix as DOS lays it out: the fields these programs read.
struct Psp {
    u8 int20[2];
    u16 mem_top;         // the first paragraph past the program's memory
    u8 dos_data[0x28];
    u16 env_seg;         // the environment's paragraph
    u8 dos_work[0x2E];
    u8 fcb1[16];
    u8 fcb2[20];
    u8 tail_len;         // the command tail: its length, then its bytes
    char tail[127];
};
static_assert(__builtin_offsetof(Psp, mem_top) == 0x02, "PSP layout");
static_assert(__builtin_offsetof(Psp, env_seg) == 0x2C, "PSP layout");
static_assert(__builtin_offsetof(Psp, fcb1) == 0x5C && __builtin_offsetof(Psp, fcb2) == 0x6C, "PSP layout");
static_assert(__builtin_offsetof(Psp, tail_len) == 0x80 && sizeof(Psp) == 0x100, "PSP layout");
#define PSP_FIELD(f) u16(__builtin_offsetof(dos::Psp, f))

u16 psp();
// The command tail without its length byte, NUL-terminated (at most 127 bytes).
void cmd_tail(char* buf);
// The value of an environment variable into buf (cut to size); -1 when unset.
int env_get(const char* name, char* buf, u16 size);
// The program's own full path, as DOS 3+ puts it after the environment.
bool prog_path(char* buf, u16 size);

// The current drive and directory, "C:\" or "C:\SUB\DIR", into a buffer of at
// least CWD_SIZE bytes (DOS gives up to 64 after "C:\"); false when smaller.
constexpr u16 CWD_SIZE = 3 + 64 + 1;
bool current_dir(char* buf, u16 size);

// Looks for name in the current directory, then in each directory of PATH;
// the full path found (drive and directory included) goes into out.  False
// when nowhere (or when it would not fit).
bool search_path(const char* name, char* out, u16 size);

// Runs a program with a tail such as " /c dir"; the child's exit code, or a
// negative DOS error when it could not be started.
int exec(const char* path, const char* tail);
// The command interpreter that run_command starts: COMSPEC's value, or
// \COMMAND.COM when it is not set.
const char* command_interpreter();
// Runs a command line through it; the child's exit code, or a negative DOS
// error when the interpreter itself could not be started.
int run_command(const char* cmd);
// Starts a program in place of this one: runs it, then ends with its exit code.
// Returns a negative DOS error when it could not be started.
int exec_replace(const char* path, const char* tail);

// Ends the program; at_exit, when set, runs first (dos/breaks.cpp sets it).
[[noreturn]] void exit(u8 code);
extern void (*at_exit)();
// Ends the program but keeps it in memory, its PSP and its whole segment up to
// the stack's top, as a resident handler needs (the tests' resident helpers).
[[noreturn]] void stay_resident();

// DOS memory blocks of whole paragraphs; 0 when not granted.
u16 mem_alloc(u16 paras);
void mem_free(u16 seg);

// A memory block for as long as the guard lives; seg() is 0 when DOS had none.
class MemBlock {
public:
    explicit MemBlock(u16 paras) : seg_(mem_alloc(paras)) {}
    ~MemBlock() {
        if (seg_) mem_free(seg_);
    }
    MemBlock(const MemBlock&) = delete;
    MemBlock& operator=(const MemBlock&) = delete;
    u16 seg() const { return seg_; }
private:
    u16 seg_;
};

}  // namespace dos
