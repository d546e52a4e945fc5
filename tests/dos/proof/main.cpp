// Exercises every service of the platform layer; the emulator tests read what it
// did from RESULT.TXT and from the screen.  The first word of the tail picks the
// service: files, env, cmd, replace, screen, keys, mouse, tick, mem, tone, far.
#include "dos/console.h"
#include "dos/farptr.h"
#include "dos/file.h"
#include "dos/format.h"
#include "dos/io.h"
#include "dos/vga.h"
#include "dos/process.h"
#include "dos/regs.h"
#include "dos/str.h"
#include "dos/time.h"
#include "dos/vector.h"

namespace {

int log_h = -1;

void log(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    dos::vhprint(log_h, fmt, ap);
    va_end(ap);
}

char tail[128];
const char* arg;  // the tail after the first word

bool is(const char* word) {
    u16 n = u16(strlen(word));
    return strncmp(tail + 1, word, n) == 0 && (tail[1 + n] == 0 || tail[1 + n] == ' ');
}

void report(const char* what, int r) {
    if (r < 0) log("%s: error %d (%s)\n", what, -r, dos::error_text(r));
    else log("%s: ok %d\n", what, r);
}

void files() {
    int h = dos::create("P.TXT");
    report("create", h < 0 ? h : 0);
    report("write", dos::write_all(h, "hello\r\n", 7));
    dos::close(h);
    {
        dos::File f(dos::open("P.TXT", dos::UPDATE));
        report("open update", f.error());
        report("seek end", int(dos::seek(f.handle(), 0, dos::FROM_END)));
        report("append", dos::write_all(f.handle(), "world\r\n", 7));
        dos::seek(f.handle(), 0, dos::FROM_START);
        char buf[32] = {};
        int n = dos::read(f.handle(), buf, sizeof buf - 1);
        report("read", n);
        log("text: %s", buf);
    }
    report("mkdir", dos::mkdir("SUB"));
    report("mkdir again", dos::mkdir("SUB"));
    dos::close(dos::create("SUB\\A.DAT"));
    dos::close(dos::create("SUB\\B.DAT"));
    dos::FindData fd;
    int r = dos::find_first("SUB\\*.DAT", 0, fd);
    for (; r == 0; r = dos::find_next(fd)) log("found %s %lu\n", fd.name, fd.size);
    report("find end", r);
    report("find none", dos::find_first("SUB\\*.XYZ", 0, fd));
    report("remove", dos::remove("SUB\\A.DAT"));
    report("remove missing", dos::remove("SUB\\A.DAT"));
    report("open missing", dos::open("NOPE\\X.TXT", dos::READ));
    report("open missing file", dos::open("NOFILE.TXT", dos::READ));
    report("create in missing dir", dos::create("NOPE\\X.TXT"));
    report("read bad handle", dos::read(99, tail, 1));
}

void env() {
    char buf[128];
    const char* name = *arg ? arg : "PATH";
    int n = dos::env_get(name, buf, sizeof buf);
    if (n < 0) log("env %s: unset\n", name);
    else log("env %s=%s (%d)\n", name, buf, n);
    char small[4];
    n = dos::env_get(name, small, sizeof small);
    log("env cut: %s (%d)\n", n < 0 ? "-" : small, n);
    log("prog %d %s\n", dos::prog_path(buf, sizeof buf), buf);
    log("search PROOF.EXE %d %s\n", dos::search_path("PROOF.EXE", buf, sizeof buf), buf);
    log("search FINDME.COM %d %s\n", dos::search_path("FINDME.COM", buf, sizeof buf), buf);
    log("search NONE.COM %d\n", dos::search_path("NONE.COM", buf, sizeof buf));
}

void screen() {
    con::attr(0x07);
    con::clear();
    con::attr(0x1E);
    con::go(10, 5);
    con::write("AB");
    con::attr(0xC7);  // bright red background once blinking is off
    con::go(3, 7);
    con::print("%s|%5d|%-4u|%04X|%c|%%\nnext", "x", -42, 7u, 0xBEEFu, 'Q');
    u8 saved[2 * 3 * 2];
    con::save_rect(10, 5, 12, 6, saved);
    con::attr(0x70);
    con::go(10, 5);
    con::write("zzz");
    con::restore_rect(20, 10, 22, 11, saved);
    con::go(1, 24);
    con::attr(0x0A);
    con::print("col %u row %u", con::col(), con::row());
    con::go(1, 25);
    con::write("READY");
    con::bios_key();
}

void keys() {
    con::attr(0x07);
    con::clear();
    con::write("keys:");
    u8 a = con::getch();
    u8 a2 = a ? 0 : con::getch();
    u8 b = con::getche();
    log("getch %u %u getche %u\n", a, a2, b);
    con::go(1, 3);
    con::write("line:");
    u8 rec[2 + 6] = {6};
    char* t = con::line_input(rec);
    log("line %u [%s]\n", rec[1], t);
    con::go(1, 5);
    con::write("DONE");
}

volatile u16 events, last_x, last_y, last_b, mask_or;
volatile u32 seed = 1;  // read at run time, so every round is computed

u32 mouse_round() {
    u32 a = seed, b = a + 1, c = 0;
    for (u16 i = 0; i < 1000; ++i) {
        a = a * 3 + i;
        b ^= a + (b << 1);
        c += a ^ b;
    }
    return c;
}

KRX_ASMCALL void on_mouse(u16 ev, u16 b, u16 x, u16 y) {
    ++events;
    mask_or |= ev;
    last_x = x, last_y = y, last_b = b;
    // Scratch every register the compiler likes, so a stub that kept too little
    // would show in the main loop's sums.
    volatile u32 junk = u32(ev) * 0x9E3779B9u ^ (u32(x) << 7) ^ y;
    (void)junk;
}

void mouse() {
    Regs r;
    r.ax = 0;
    int33(r);
    if (r.ax != 0xFFFF) {
        log("mouse: none\n");
        return;
    }
    mouse_handler = on_mouse;
    r = Regs();
    r.ax = 0x000C;
    r.cx = 0x7F;
    r.es = this_seg();
    r.dx = far_code(mouse_entry).off;
    int33(r);
    con::attr(0x07);
    con::clear();
    con::write("MOUSE READY");
    // Sums kept in registers while the handler runs between instructions: each
    // round must give what the first gave.  (A total over the rounds wraps
    // and says nothing.)
    u32 expect = mouse_round();
    u16 bad = 0;
    while (!con::key_ready())
        if (mouse_round() != expect) ++bad;
    con::bios_key();
    r = Regs();
    r.ax = 0;  // reset drops the handler
    int33(r);
    log("events %u mask %X x %u y %u b %u sums %s\n", events, mask_or, last_x, last_y, last_b,
        bad ? "bad" : "ok");
}

volatile u16 ticks;
void on_tick() { ++ticks; }

void tick() {
    Far before = get_vector(0x1C);
    u16 seen;
    {
        TickHook hook(on_tick);
        log("hooked %d\n", get_vector(0x1C).off == far_code(tick_entry).off);
        wait_ms(500);
        wait_s(1);
        seen = ticks;
    }
    Far after = get_vector(0x1C);
    log("ticks %u restored %d\n", seen, before.seg == after.seg && before.off == after.off);
}

void mem() {
    u16 seg = dos::mem_alloc(4096);  // 64 KB
    log("alloc %d\n", seg != 0);
    far_fill(Far{seg, 0}, 0x5A, 0xFFFF);
    pokeb(Far{seg, 0xFFFF}, 0xA5);
    far_copy(Far{seg, 0x100}, Far{seg, 0xFFFE}, 2);
    log("far %X %X %X\n", peekb(Far{seg, 0x100}), peekb(Far{seg, 0x101}), peekw(Far{seg, 0x8000}));
    dos::mem_free(seg);
    log("huge %d\n", dos::mem_alloc(0xFFFF) != 0);
    log("bios cols %u vga rom %X\n", peekw(Far{SEG_BIOS, 0x4A}), peekw(Far{SEG_VROM, 0}));
    // Plane memory at A000h: with the sequencer's default map mask a written
    // byte reads back through read map 0.  Text mode leaves A000h undecoded
    // (it reads FFh), so this is done in mode 12h.
    Regs v;
    v.ax = 0x0012;
    int10(v);
    pokeb(Far{SEG_VGA, 0x10}, 0x3C);
    u8 plane = peekb(Far{SEG_VGA, 0x10});
    con::text_mode();
    log("a000 %X\n", plane);
    // The CRTC index register reads back what was written.
    vga::select(vga::hw, vga::Reg{vga::CRTC_COLOUR, 0x0E});
    io_delay();
    log("crtc index %X\n", vga::selected(vga::hw, vga::CRTC_COLOUR));
}

void tone_test() {
    tone(880);
    wait_ms(200);
    silence();
    log("spk %X\n", inb(Port{0x61}) & 3);
}

}  // namespace

int main() {
    dos::cmd_tail(tail);
    arg = tail[0] == ' ' ? tail + 1 : tail;
    while (*arg && *arg != ' ') ++arg;
    if (*arg) ++arg;
    if (is("replace")) {
        // "replace PATH TAIL": PATH runs in place of this program with " TAIL".
        static char path[80];
        u16 n = 0;
        while (arg[n] && arg[n] != ' ' && n < sizeof path - 1) path[n] = arg[n], ++n;
        int r = dos::exec_replace(path, arg + n);
        con::print("replace failed: %s\r\n", dos::error_text(r));
        return 3;
    }
    log_h = dos::create("RESULT.TXT");
    if (log_h < 0) return 2;
    if (is("files")) files();
    else if (is("env")) env();
    else if (is("cmd")) log("cmd %d\n", dos::run_command(arg));
    else if (is("screen")) screen();
    else if (is("keys")) keys();
    else if (is("mouse")) mouse();
    else if (is("tick")) tick();
    else if (is("mem")) mem();
    else if (is("tone")) tone_test();
    else log("usage\n");
    log("end\n");
    dos::close(log_h);
    return 7;
}
