// The far-memory and colour-register seams of the graphics code, over RAM.
#include "tests/host/ram_screen.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vector>
#include "cdmenu/show.h"
#include "cdmenu/vga256.h"
#include "dos/format.h"

namespace {

// Each block pairs a segment with its own zeroed bytes. The vm_ calls reach memory through at(),
// which finds the block by segment and ends the run on an access past its size, so ram_reset()
// must come first to create the screen.
struct Block {
    u16 seg;
    std::vector<u8> mem;
};
std::vector<Block> blocks;

[[noreturn]] void outside(Far a, u32 n) {
    fprintf(stderr, "access outside far memory: %04X:%04X, %u bytes\n", a.seg, a.off, n);
    abort();
}

// The sum is taken in 32 bits, so an offset near FFFFh cannot wrap back into the block. A zero
// length on an unknown segment gives null instead of ending the run.
u8* at(Far a, u32 n) {
    for (Block& b : blocks)
        if (b.seg == a.seg) {
            if (a.off + n > b.mem.size()) outside(a, n);
            return b.mem.data() + a.off;
        }
    if (n == 0) return nullptr;
    outside(a, n);
}

}  // namespace

int ram_grants;
u8 ram_palette[768];
int ram_palette_loads;

u8* ram_block(u16 seg, u32 size) {
    // A segment has one block at most: making it again discards the old bytes.
    for (auto it = blocks.begin(); it != blocks.end(); ++it)
        if (it->seg == seg) {
            blocks.erase(it);
            break;
        }
    blocks.push_back(Block{seg, std::vector<u8>(size, 0)});
    return blocks.back().mem.data();
}

void ram_reset() {
    blocks.clear();
    blocks.reserve(8);
    ram_block(SEG_VGA, 64000);
    ram_grants = 0;
    ram_palette_loads = 0;
    memset(ram_palette, 0, sizeof ram_palette);
}

u8* ram_screen() { return at(Far{SEG_VGA, 0}, 64000); }

u8 vm_get(Far a) { return *at(a, 1); }
void vm_put(Far a, u8 v) { *at(a, 1) = v; }
void vm_fill(Far d, u8 v, u16 n) { memset(at(d, n), v, n); }
// memmove keeps overlapping ranges correct.
void vm_copy(Far d, Far s, u16 n) { memmove(at(d, n), at(s, n), n); }
void vm_copyw(Far d, Far s, u16 words) { vm_copy(d, s, u16(words * 2)); }
u8* vm_span(Far a, u16 n) { return at(a, n); }

u16 vm_alloc(u16 paras) {
    // 0 means refusal; ram_reset() leaves no grants, so a test must set ram_grants first.
    if (ram_grants <= 0) return 0;
    --ram_grants;
    u16 seg = u16(0x6000 + 0x1000 * blocks.size());
    // 4096 paragraphs make 65,536 bytes; larger requests are capped there.
    ram_block(seg, u32(paras) * 16 > 65536 ? 65536 : u32(paras) * 16);
    return seg;
}

void SetVideo(u8) { memset(ram_screen(), 0, 64000); }

char show_log[512];
u16 show_log_len;
void show_message(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    u16 room = u16(sizeof show_log - show_log_len);
    u16 n = vsnformat(show_log + show_log_len, room, fmt, ap);
    va_end(ap);
    // Cut text counts only what fits: at length 500 room is 12, so a result of 20 adds 11, leaving
    // 511 and the terminator's byte.
    show_log_len = u16(show_log_len + (n < room ? n : room - 1));
}

void SetVgaPalette(const u8* p, u16 n, u16 c) {
    // n is the first register and c the count, three bytes each: 0 and 256 fill all 768.
    if (n + c > 256) abort();
    memcpy(ram_palette + 3 * n, p, 3u * c);
    ++ram_palette_loads;
}
