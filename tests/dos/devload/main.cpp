// Loads a device driver file as DOS does at start-up, for the tests (the
// emulators' DOS loads none): the file into memory of its own, then its
// strategy and interrupt routines called with an initialise request.  Says
// what the driver answered, and whether it would stay in memory.
#include "dos/file.h"
#include "dos/format.h"
#include "dos/process.h"
#include "dos/farptr.h"
#include "dos/str.h"

namespace {

struct __attribute__((packed)) InitRequest {
    u8 length, unit, command;
    u16 status;
    u8 reserved[8];
    u8 units;
    u16 end_off, end_seg;   // in: the memory's end; out: the end of what stays
    u16 args_off, args_seg;
    u8 drive;
};

// A far call of seg:off with ES:BX on the request; a driver keeps every
// register but the flags.
void far_call(u16 seg, u16 off, InitRequest* req) {
    u16 target[2] = {off, seg};
    asm volatile("pushw %%es\n\tpushw %%ds\n\tpopw %%es\n\tlcallw *(%%si)\n\tpopw %%es"
                 : : "S"(target), "b"(req) : "memory", "cc");
}

}  // namespace

int main() {
    char path[128];
    dos::cmd_tail(path);
    const char* name = path;
    while (*name == ' ') ++name;
    int h = dos::open(name, dos::READ);
    if (h < 0) return dos::print("cannot open %s\n", name), 1;
    u16 seg = dos::mem_alloc(0x1000);  // 64 KB: every driver file we load fits
    if (!seg) return dos::print("no memory\n"), 1;
    int n = dos::read_far(h, Far{seg, 0}, 0xFFF0);
    dos::close(h);
    if (n < 18) return dos::print("%s is no driver\n", name), 1;

    static char args[] = "HIMEM.SYS\r\n";
    InitRequest req = {};
    req.length = sizeof req;
    req.end_seg = u16(seg + 0x1000);
    req.args_off = u16(u32(args));
    req.args_seg = dos::psp() + 0x10;  // the tiny model's one segment
    far_call(seg, peekw(Far{seg, 6}), &req);   // strategy
    far_call(seg, peekw(Far{seg, 8}), &req);   // interrupt
    bool stays = req.end_seg != seg || req.end_off != 0;
    dos::print("\ninit: status %04X, end %04X:%04X, stays %s\n", req.status, u16(req.end_seg - seg), req.end_off,
        stays ? "yes" : "no");
    return 0;
}
