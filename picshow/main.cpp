// picshow: shows the picture held in its own file on whatever adapter it
// finds, optionally faded in and out, for a key or some seconds, then returns
// to text mode with an exit code.
#include "picshow/modes.h"
#include "picshow/state.h"
#include "dos/breaks.h"
#include "dos/console.h"
#include "dos/farptr.h"
#include "dos/io.h"
#include "dos/process.h"
#include "dos/regs.h"
#include "dos/vector.h"
#ifdef PICSHOW_BENCH
#include "dos/file.h"
#include "dos/format.h"
#include "dos/stopwatch.h"
#endif

Options opt;
volatile u8 exit_code;
u16 far_seg;

namespace {

volatile u16 tick_countdown;

const char kNoCard[] = "No graphics card available\r\n$";
const char kBadCard[] = "Inappropriate video card.\r\n$";
// The help in shorthand, spelt out into the row table's room (free until the
// mode is set) when it is shown: \1 the indent, \2 " super VGA", \3 the
// super-VGA lines' common end, \n a line end.
constexpr const char* kShort[] = {"", "       ", " super VGA", " 640 by 480 - 512K or better"};
const char kHelp[] =
    "\1Command line display overrides:\n"
    "\1/CGA - CGA card\n"
    "\1/EGA - EGA card\n"
    "\1/VGA - VGA and\2 cards\n"
    "\1/HER - Hercules monochrome card\n"
    "\1/PAR - Paradise\2\3\n"
    "\1/OAK - Oak Technologies\2\3\n"
    "\1/ATI - ATI\2\3\n"
    "\1/TRI - Trident 8900\2\3\n"
    "\1/TNG - Tseng Labs 4000\2\3\n"
    "\1/VSA - VESA\3\n"
    "\1/VER - Displays version information\n"
    "\1/DIS - Disables return to text mode\n"
    "\1/Wnn - Wait nn seconds (00-99) and then exit\n"
    "\1/KEY - Allows /Wnn switch to be interrupted by a keypress\n"
    "\1/FAD - Fade in and out (VGA only)\n";
constexpr u16 kVersionField = 200;  // spaces, no line end of their own

u16 spell(GsPtr<char> out, u16 at, const char* s) {
    for (char c; (c = *s++);) {
        if (c == '\n') out[at++] = '\r', out[at++] = '\n';
        else if (u8(c) < 4) at = spell(out, at, kShort[u8(c)]);
        else out[at++] = c;
    }
    return at;
}

// The help and the version field, as asked, spelt out and shown.
void say_help(bool help, bool version) {
    set_gs(rows_seg());
    GsPtr<char> out = gs_ptr<char>(0);
    u16 at = help ? spell(out, 0, kHelp) : 0;
    for (u16 i = 0; version && i < kVersionField; ++i) out[at++] = ' ';
    out[at] = '$';
    Regs r;
    r.ah = 0x09;
    r.ds = rows_seg();
    int21(r);
}

void say(const char* s) {
    Regs r;
    r.ah = 0x09;
    r.dx = u16(u32(s));
    int21(r);
}

// Every key waiting goes, a break key among them included: a Ctrl-C typed
// before the picture is no break of its wait.
void flush_keyboard() {
    con::flush_keys();
    brk::clear();
}

// INT 1Ch, through the platform's stub: counts the wait down, and with /KEY
// lets a waiting key end it (the key stays in the buffer until the final flush).
// The stub then hands the tick on to the handler that was there before: a
// resident program's clock or timer must not stop for the length of a logo.
void tick() {
    if (!tick_countdown) return;
    if (opt.key_breaks_wait) {
        u16 head = peekw(Far{SEG_BIOS, 0x1A});
        if (u8(head) != u8(peekw(Far{SEG_BIOS, 0x1C}))) {
            tick_countdown = 1;
            exit_code = peekb(Far{SEG_BIOS, head});
        }
    }
    tick_countdown = u16(tick_countdown - 1);
}

void wait_for_exit() {
    if (opt.wait_seconds < 0) {
        exit_code = u8(con::bios_key());
        return;
    }
    if (opt.wait_seconds == 0) return;
    cli();
    {
        TickHook hook(tick);  // puts the old INT 1Ch back when it goes
        sti();
        tick_countdown = u16(opt.wait_seconds * 18);
        while (tick_countdown && !break_hit) {}  // a break ends it as a key would
        cli();
    }
    sti();
}

#ifdef PICSHOW_BENCH
// The benchmark build times the drawing (with /FAD: the fade in instead) and
// leaves the emulated microseconds in C:\TIMER.TXT.
u32 bench_us;
#define BENCH(cond, call)                         \
    do {                                          \
        if (cond) stopwatch_start();              \
        call;                                     \
        if (cond) bench_us = stopwatch_us(), stopwatch_stop(); \
    } while (0)
// The stack's untouched bytes: filled with a mark below main's frame at the
// start, counted from the stack's bottom at the end (C:\STACK.TXT).
extern "C" u8 __stack_base[];
constexpr u8 kMark = 0x5A;
void bench_mark_stack() {
    u8 here;
    for (u8* p = __stack_base; p < &here - 64; ++p) *p = kMark;
}
void bench_file(const char* name, u32 v) {
    char line[16];
    u16 n = snformat(line, sizeof line, "%lu\r\n", v);
    int h = dos::create(name);
    if (h >= 0) dos::write_all(h, line, n), dos::close(h);
}
void bench_save() {
    u16 free = 0;
    while (free < pic::STACK_BYTES && __stack_base[free] == kMark) ++free;
    bench_file("C:\\TIMER.TXT", bench_us);
    bench_file("C:\\STACK.TXT", free);
}
#else
#define BENCH(cond, call) call
#endif

// The command tail, closed by its CR and zeros (the scan may look three
// characters past it), on the stack only while it is scanned.
__attribute__((noinline)) Action read_switches(u16 depth) {
    char tail[128 + 3] = {};
    u8 len = peekb(Far{psp_seg, PSP_FIELD(tail_len)});
    if (len > 127) len = 127;
    far_get(tail, Far{psp_seg, PSP_FIELD(tail)}, len);
    tail[len] = '\r';
    return parse_switches(tail, len, depth, opt);
}

int finish(u8 code) {
    flush_keyboard();
    return code;
}

}  // namespace

int main() {
#ifdef PICSHOW_BENCH
    bench_mark_stack();
#endif
    // Breaks never end the program half-way: they end the wait.
    brk::install(nullptr);
    flush_keyboard();
    // The memory the EXE header asks for behind the load image ends where
    // this program's memory does.
    far_seg = u16(peekw(Far{psp_seg, PSP_FIELD(mem_top)}) - u16(u32(__far_paras)));
    const PicHeader& h = pic_header;
    Action a = read_switches(h.depth);
    if (a != Action::Show) {
        say_help(a == Action::Help, true);
        return finish(0);
    }
    if (opt.adapter == -1) {
        detect_adapter();
        if (opt.adapter == -1) {
            say(kNoCard);
            say_help(true, false);
            return finish(1);
        }
        if (wants_super_vga(opt.adapter, h)) {
            opt.adapter = detect_super_vga();
            if (opt.adapter != adapter_code::VGA) opt.banked = 0xFF;  // one of the super VGAs
        }
    }
    const Adapter* mode = set_video_mode();
    if (!mode) {
        say(kBadCard);
        return finish(2);
    }
    BENCH(!opt.fade, draw_picture());
    bool fades = opt.fade && mode->fades() && h.depth != 1;
    if (fades) BENCH(true, fade(true));
    wait_for_exit();
    if (fades) fade(false);
    restore_text_mode();
#ifdef PICSHOW_BENCH
    bench_save();
#endif
    return finish(exit_code);
}
