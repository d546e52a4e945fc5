// KEYFEED script command: drives a program as a person at the keyboard would,
// for the tests in the machine's own DOSBox, which has no screen to read and no
// keys to send from outside.  While the command of its tail runs, a timer-tick
// handler works through the script, one step a line:
//   t TEXT       wait until TEXT shows in a row of the 80x25 text screen
//   g TEXT       wait until TEXT no longer shows
//   m MM         wait until the BIOS video mode is MM (hex)
//   w N          wait N ticks (decimal)
//   k KKKK       when the BIOS key buffer is empty, put key word KKKK into it
//                (INT 16h AH=05h: scan code high, character low)
//   c SS KKKK    the same, after the keyboard intercept (INT 15h AH=4Fh) has
//                seen make code SS and its break, as the BIOS's keyboard
//                interrupt hands them on
// A text wait still open when the command ends is tried once more on the screen
// it left.  Afterwards C:\FEED.OUT says how far it got, the tick (from the start) at
// which each step was done, the command's exit code and the last text screen
// a wait saw.
#include "dos/file.h"
#include "dos/format.h"
#include "dos/process.h"
#include "dos/regs.h"
#include "dos/str.h"
#include "dos/time.h"
#include "dos/vector.h"

namespace {

constexpr u8 MAX_STEPS = 40, ROWS = 25, COLS = 80;

struct Step {
    char kind;
    u16 a, b;
    const char* text;
};
Step steps[MAX_STEPS];
u8 nsteps;
volatile u8 cur;
u32 done_at[MAX_STEPS];
u32 t0;
u16 idle;  // ticks since the last step was done
char script[2048];
char seen[ROWS][COLS + 1];

u16 number(const char*& p, u8 base) {
    u16 v = 0;
    for (;; ++p) {
        char c = to_lower(*p);
        u8 d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : 99;
        if (d >= base) break;
        v = u16(v * base + d);
    }
    while (*p == ' ') ++p;
    return v;
}

// The script's lines into steps; false on a line it does not know.
bool parse(char* p) {
    while (*p) {
        char* end = p;
        while (*end && *end != '\r' && *end != '\n') ++end;
        char next = *end;
        *end = 0;
        if (*p) {
            if (nsteps == MAX_STEPS || !p[1] || p[1] != ' ') return false;
            Step& s = steps[nsteps++];
            s.kind = p[0];
            const char* q = p + 2;
            switch (s.kind) {
            case 't': case 'g': s.text = q; break;
            case 'w': s.a = number(q, 10); break;
            case 'm': case 'k': s.a = number(q, 16); break;
            case 'c': s.b = number(q, 16), s.a = number(q, 16); break;
            default: return false;
            }
        }
        p = next ? end + 1 : end;
    }
    return true;
}

bool keys_empty() { return peekw(Far{SEG_BIOS, 0x1A}) == peekw(Far{SEG_BIOS, 0x1C}); }

void push_key(u16 key) {
    Regs r;
    r.ah = 0x05;
    r.cx = key;
    int16(r);
}

void intercept(u8 scan) {
    Regs r;
    r.ah = 0x4F;
    r.al = scan;
    int15(r);  // carry set on the way in: the byte is the BIOS's to take
}

// Reads the screen into seen and looks for the text in each row.
bool on_screen(const char* text) {
    u16 n = u16(strlen(text));
    bool found = false;
    for (u8 row = 0; row < ROWS; ++row) {
        u8 cells[COLS * 2];
        far_get(cells, Far{0xB800, u16(row * COLS * 2)}, sizeof cells);
        for (u8 col = 0; col < COLS; ++col) seen[row][col] = cells[col * 2] ? char(cells[col * 2]) : ' ';
        for (u8 col = 0; !found && col + n <= COLS; ++col) found = !memcmp(&seen[row][col], text, n);
    }
    return found;
}

void done() {
    done_at[cur] = bios_ticks() - t0;
    idle = 0;
    cur = u8(cur + 1);
}

// One step forward when its moment has come.
void on_tick() {
    if (cur >= nsteps) return;
    const Step& s = steps[cur];
    ++idle;
    bool go = false;
    switch (s.kind) {
    case 't': go = on_screen(s.text); break;
    case 'g': go = !on_screen(s.text); break;
    case 'm': go = peekb(Far{SEG_BIOS, 0x49}) == s.a; break;
    case 'w': go = idle >= s.a; break;
    case 'k':
    case 'c':
        go = idle >= 2 && keys_empty();
        if (!go) break;
        if (s.kind == 'c') intercept(u8(s.b)), intercept(u8(s.b | 0x80));
        push_key(s.a);
        break;
    }
    if (go) done();
}

char out[4096];

}  // namespace

int main() {
    char tail[128];
    dos::cmd_tail(tail);
    char* p = tail;
    while (*p == ' ') ++p;
    char* name = p;
    while (*p && *p != ' ') ++p;
    if (*p) *p++ = 0;
    int h = dos::open(name, dos::READ);
    int n = h < 0 ? h : dos::read(h, script, sizeof script - 1);
    if (h >= 0) dos::close(h);
    if (n < 0 || !*p || !parse(script)) {
        dos::say("usage: KEYFEED script command\r\n");
        return 255;
    }
    int rc;
    t0 = bios_ticks();
    {
        TickHook hook(on_tick);
        rc = dos::run_command(p);
    }
    // What the command left on the screen as it ended, which no tick may have seen.
    while (cur < nsteps && steps[cur].kind == 't' && on_screen(steps[cur].text)) done();
    u16 len = snformat(out, sizeof out, "steps %u of %u\r\n", cur, nsteps);
    for (u8 i = 0; i < cur; ++i) len += snformat(out + len, sizeof out - len, "%u %c %lu\r\n", i + 1, steps[i].kind, done_at[i]);
    len += snformat(out + len, sizeof out - len, "rc %d\r\nscreen\r\n", rc);
    for (u8 row = 0; row < ROWS; ++row)
        if (seen[row][0]) len += snformat(out + len, sizeof out - len, "%s\r\n", seen[row]);
    return dos::write_or_none("C:\\FEED.OUT", out, len) ? 254 : 0;
}
