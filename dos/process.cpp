// PSP, environment, EXEC and memory blocks.
#include "process.h"
#include "breaks.h"
#include "farptr.h"
#include "paths.h"
#include "file.h"
#include "str.h"

extern "C" u16 psp_seg;
extern "C" char __stack_top[];
extern "C" KRX_ASMCALL int dos_exec_raw(const char* path, const u8* tail);

namespace dos {
namespace {

// GS on the environment, loaded from a register (set_gs would store the
// segment on the stack first).
void gs_on_env() {
    u16 seg = peekw(Far{psp_seg, PSP_FIELD(env_seg)});
    asm volatile("movw %0, %%gs" ::"r"(seg) : "memory");
}

// A file, not a directory; its attributes are found without touching the DTA.
bool exists(const char* path) {
    int a = attributes(path);
    return a >= 0 && !(a & ATTR_DIR);
}

}  // namespace

u16 psp() { return psp_seg; }

void cmd_tail(char* buf) {
    u8 n = peekb(Far{psp_seg, PSP_FIELD(tail_len)});
    if (n > 127) n = 127;
    far_get(buf, Far{psp_seg, PSP_FIELD(tail)}, n);
    buf[n] = 0;
}

// Sets GS to the environment and gives the offset of the variable's value
// there; 0 when unset.
static u16 var_at(const char* name) {
    gs_on_env();
    GsPtr<const char> p = gs_ptr<const char>(0);
    while (*p) {
        const char* q = name;
        while (*q && *p == *q) ++p, ++q;
        if (!*q && *p == '=') return u16(u32(p + 1));
        while (*p++) {}
    }
    return 0;
}

// The string at offset off of GS into buf, cut to size; its full length.
static u16 copy_gs(u16 off, char* buf, u16 size) {
    GsPtr<const char> p = gs_ptr<const char>(off);
    u16 n = 0;
    for (; p[n]; ++n)
        if (n + 1u < size) buf[n] = p[n];
    buf[n < size ? n : size - 1] = 0;
    return n;
}

int env_get(const char* name, char* buf, u16 size) {
    u16 v = var_at(name);
    if (!v) return -1;
    return copy_gs(v, buf, size);
}

bool prog_path(char* buf, u16 size) {
    gs_on_env();
    GsPtr<const char> p = gs_ptr<const char>(0);
    while (*p)
        while (*p++) {}  // a variable
    ++p;                 // the empty string that ends them
    if (*(GsPtr<const u16>)p < 1) return false;  // the count of the strings after them
    return copy_gs(u16(u32(p + 2)), buf, size) < size;
}

bool current_dir(char* buf, u16 size) {
    if (size < CWD_SIZE) return false;
    u8 drive;
    asm volatile("int $0x21" : "=a"(drive) : "a"(u16(0x1900)));
    buf[0] = char('A' + drive), buf[1] = ':', buf[2] = '\\';
    // The drive's directory without drive and leading backslash.
    bool cf;
    u16 ax = 0x4700;
    asm volatile("stc\n\tint $0x21" : "+a"(ax), "=@ccc"(cf) : "d"(u16(0)), "S"(u16(u32(buf + 3))) : "memory");
    return !cf;
}

bool search_path(const char* name, char* out, u16 size) {
    char dir[80];
    // A name found in the current directory is given with that directory, so
    // that what comes back is a full path wherever it was found.
    if (strchr(name, '\\') || strchr(name, ':')) {
        if (str_copy(out, name, size) && exists(out)) return true;
    } else if (current_dir(dir, sizeof dir) && paths::join(dir, name, out, size) && exists(out)) {
        return true;
    }
    // Read where the environment holds it: a copy would cut a long PATH.
    u16 v = var_at("PATH");  // GS on the environment from here
    if (!v) return false;
    for (GsPtr<const char> p = gs_ptr<const char>(v); paths::next_dir(p, dir, sizeof dir);)
        if (paths::join(dir, name, out, size) && exists(out)) return true;
    return false;
}

int exec(const char* path, const char* tail) {
    static u8 tailbuf[128];
    u16 n = u16(strlen(tail));
    if (n > 126) return -8;  // DOS takes at most 126 characters and the CR
    tailbuf[0] = u8(n);
    memcpy(tailbuf + 1, tail, n);
    tailbuf[n + 1] = '\r';
    brk::suspend();  // the child gets the user's break and error handlers
    int r = dos_exec_raw(path, tailbuf);
    brk::resume();
    return r;
}

const char* command_interpreter() {
    static char shell[80];
    if (env_get("COMSPEC", shell, sizeof shell) < 0) str_copy(shell, "\\COMMAND.COM", sizeof shell);
    return shell;
}

int run_command(const char* cmd) {
    static char tail[128];
    // A command cut here is one too long for the tail as well: exec refuses it.
    memcpy(tail, " /c ", 4);
    str_copy(tail + 4, cmd, sizeof tail - 4);
    return exec(command_interpreter(), tail);
}

int exec_replace(const char* path, const char* tail) {
    int r = exec(path, tail);
    if (r < 0) return r;
    exit(u8(r));
}

void (*at_exit)();

void exit(u8 code) {
    if (void (*f)() = at_exit) {
        at_exit = nullptr;
        f();
    }
    asm volatile("int $0x21" : : "a"(u16(0x4C00 | code)));
    __builtin_unreachable();
}

void stay_resident() {
    u16 paras = u16(0x10 + (u32(__stack_top) + 15) / 16);  // the PSP, then the segment
    asm volatile("int $0x21" : : "a"(u16(0x3100)), "d"(paras));
    __builtin_unreachable();
}

u16 mem_alloc(u16 paras) {
    u16 ax = 0x4800;
    bool cf;
    asm volatile("stc\n\tint $0x21" : "+a"(ax), "+b"(paras), "=@ccc"(cf));
    return cf ? 0 : ax;
}

void mem_free(u16 seg) {
    u16 ax = 0x4900;
    asm volatile("push %%es\n\tmov %1, %%es\n\tint $0x21\n\tpop %%es" : "+a"(ax) : "r"(seg) : "memory");
}

}  // namespace dos

// The start-up code ends here when main returns.
extern "C" [[noreturn]] KRX_ASMCALL void krx_end(u32 code) { dos::exit(u8(code)); }
