// Ctrl-C, Ctrl-Break and critical errors: the vectors, the BREAK setting and
// the clean end after a break.
#include "breaks.h"
#include "file.h"
#include "process.h"
#include "regs.h"
#include "farptr.h"

extern "C" {
void break_swap();
struct __attribute__((packed)) BreakVector {
    u8 n;
    Far handler;
};
extern BreakVector break_vectors[3];
}
volatile u8 break_hit;

namespace brk {
namespace {

bool installed, ours;
u8 text_mode;  // the text mode the program started in
void (*undo_fn)();
Unfinished* unfinished;
void (*cleanup)();

void run_undo() {
    void (*f)() = undo_fn;
    undo_fn = nullptr;
    if (f) f();
}

void at_end() {
    run_undo();
    suspend();
}

}  // namespace

void install(void (*undo)()) {
    undo_fn = undo;
    // The BIOS's current mode; one that is not text gets mode 3 back.
    u8 m = peekb(Far{SEG_BIOS, 0x49});
    text_mode = m <= 3 || m == 7 ? m : 3;
    for (BreakVector& v : break_vectors) v.handler.seg = this_seg();
    dos::at_exit = at_end;
    installed = true;
    resume();
}

void resume() {
    if (!installed || ours) return;
    break_swap();
    ours = true;
}

void suspend() {
    if (!ours) return;
    break_swap();
    ours = false;
}

bool hit() {
    if (!break_hit) return false;
    break_hit = 0;
    return true;
}

// Closes and removes the files still being written; linked only into the
// programs that write any.
void remove_unfinished() {
    for (Unfinished* u = unfinished; u; u = u->outer_) {
        dos::close(u->handle_);
        dos::remove(u->path_);
    }
    unfinished = nullptr;
}

Unfinished::Unfinished(const char* path, int handle)
    : path_(path), handle_(handle), outer_(unfinished) {
    unfinished = this;
    cleanup = remove_unfinished;
}

Unfinished::~Unfinished() { unfinished = outer_; }

void interrupted() {
    if (cleanup) cleanup();
    run_undo();
    // The start's text mode clears the screen, the program's colours and fonts.
    bios_video(text_mode);
    static const char msg[] = "Interrupted\r\n";
    dos::write(1, msg, sizeof msg - 1);
    dos::exit(EXIT_CODE);
}

}  // namespace brk
