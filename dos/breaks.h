// Ctrl-C, Ctrl-Break and critical errors, handled alike in every program.
//
// No break and no critical error ever ends a program behind its back: DOS's own
// break checks are off while the program runs, Ctrl-Break and Ctrl-C only raise
// a flag that the program looks at where it is safe to, and a critical error
// (no disk in the drive, a write-protected disk) fails the DOS call, which then
// returns the device's error ("Drive not ready", "Disk is write-protected") to
// the program's own error path.
#pragma once
#include "types.h"

extern "C" volatile u8 break_hit;  // set by the handlers (dos/breaks.S)

namespace brk {

// The exit code of a program that a break ended.
constexpr u8 EXIT_CODE = 3;

// Hooks INT 1Bh, 23h and 24h and turns BREAK off until the program ends.  undo
// (may be null) puts back what the program changed; it runs once, at whatever
// end the program comes to, before DOS gets control back.
void install(void (*undo)());

// A Ctrl-C or Ctrl-Break that the program read as a key counts as a break.
inline void raise() { break_hit = 1; }
// True once for each Ctrl-C or Ctrl-Break seen since the last call.
bool hit();
// Forgets a break that came while the program did not care.
inline void clear() { hit(); }
// Ends the program after a break: undo, the text mode back, "Interrupted",
// exit code 3.
[[noreturn]] void interrupted();
// interrupted() if a break came.
inline void check() { if (hit()) interrupted(); }

// A file being written: while the guard lives, a break that ends the program
// closes and removes it rather than leave it half-written.
void remove_unfinished();
class Unfinished {
public:
    Unfinished(const char* path, int handle);
    ~Unfinished();
    Unfinished(const Unfinished&) = delete;
    Unfinished& operator=(const Unfinished&) = delete;
private:
    friend void remove_unfinished();
    const char* path_;
    int handle_;
    Unfinished* outer_;
};

// Around a child program: the user's handlers and BREAK setting while it runs,
// ours again afterwards.
void suspend();
void resume();

}  // namespace brk
