// STACKUSE size prog [args]: how much of a program's stack a run never touched.
// Free memory is filled with a mark before prog runs; afterwards the program's
// PSP is found among the paragraphs that were free, and the bytes of its stack
// (the `size` bytes below the SP its EXE header gives) still holding the mark,
// counted from the bottom, are appended as "PROG free N of size" to
// C:\STACK.TXT.  Interrupts taken while prog ran count as its use, as they do
// on a real machine.
#include "dos/console.h"
#include "dos/farptr.h"
#include "dos/file.h"
#include "dos/format.h"
#include "dos/process.h"
#include "dos/regs.h"

namespace {

constexpr u8 MARK = 0xA5;

u16 largest_block() {
    Regs r;
    r.ah = 0x48;
    r.bx = 0xFFFF;  // never granted: BX comes back as the largest free block
    int21(r);
    return r.bx;
}

// Marks every byte of the largest free block, which the program will be given.
void mark_free(u16& seg, u16& paras) {
    paras = largest_block();
    seg = dos::mem_alloc(paras);
    for (u16 done = 0; done < paras;) {
        u16 n = paras - done < 0x800 ? u16(paras - done) : u16(0x800);  // 32 KB
        far_fill(Far{u16(seg + done), 0}, MARK, u16(n * 16));
        done += n;
    }
    dos::mem_free(seg);
}

// The first paragraph in [seg, seg + paras) that holds a PSP of a child of ours.
u16 find_child(u16 seg, u16 paras) {
    const u16 self = dos::psp();
    for (u16 p = seg; p < u16(seg + paras); ++p)
        if (peekw(Far{p, 0}) == 0x20CD && peekw(Far{p, 0x16}) == self) return p;
    return 0;
}

// The SP of a program whose stack lies past its file, in the memory that the
// EXE header asks for beyond the load image (SS 0, as the tiny model has it);
// only there did the marks survive the load.
bool stack_top(const char* path, u16 size, u16& sp) {
    dos::File f(dos::open(path, dos::READ));
    u8 h[0x12];
    if (!f || dos::read(f.handle(), h, sizeof h) != int(sizeof h) || h[0] != 'M' || h[1] != 'Z') return false;
    auto word = [&](u8 at) { return u16(h[at] | h[at + 1] << 8); };
    sp = word(0x10);
    return word(0x0E) == 0 && u32(word(0x0A)) * 16 >= size && sp >= size;
}

u16 untouched(u16 image, u16 sp, u16 size) {
    u16 n = 0;
    for (u16 at = u16(sp - size); at != sp && peekb(Far{image, at}) == MARK; ++at) ++n;
    return n;
}

void report(const char* prog, u16 free, u16 size) {
    char line[100];
    u16 len = snformat(line, sizeof line, "%s free %u of %u\r\n", prog, free, size);
    dos::append_file("C:\\STACK.TXT", line, len);
}

}  // namespace

int main() {
    char tail[128], prog[80], found[80];
    dos::cmd_tail(tail);
    const char* p = tail;
    u16 size = 0;
    while (*p == ' ') ++p;
    while (*p >= '0' && *p <= '9') size = u16(size * 10 + (*p++ - '0'));
    while (*p == ' ') ++p;
    u16 n = 0;
    while (*p && *p != ' ' && n + 1u < sizeof prog) prog[n++] = *p++;
    prog[n] = 0;
    u16 sp;
    if (!size || !n || !dos::search_path(prog, found, sizeof found) || !stack_top(found, size, sp)) {
        con::write("usage: STACKUSE stack-bytes program [arguments]\r\n"
                   "(a tiny-model EXE whose stack is not part of its file)\r\n");
        return 1;
    }
    u16 seg, paras;
    mark_free(seg, paras);
    int rc = dos::exec(found, p);
    u16 child = find_child(seg, paras);
    if (rc < 0 || !child) {
        con::write("STACKUSE: the program did not run\r\n");
        return 255;
    }
    report(prog, untouched(u16(child + 0x10), sp, size), size);
    return rc;
}
