// The 256-colour PCX reader: header and palette checks, then run-length rows
// decoded straight into the screen.  Rows past the 200th are not read and bytes
// past the screen's 64,000 are dropped (the stream is still consumed as coded),
// so no header or data can make it write outside the screen.
#include "show.h"
#include "dos/file.h"
#include "dos/str.h"
#include "vga256.h"

PCXheader header;
u8 palette[768];
Far PutAddress{SEG_VGA, 0};

namespace {

constexpr u16 PALETTE_BLOCK = 769;  // marker byte and 256 triples
constexpr u8 PALETTE_MARK = 12;
constexpr u16 DATA_START = 128;

#ifdef KRX_DOS
// Whole rows at close to the speed of the string instructions: a code costs
// a handful of instructions and a run is one rep stosb.  Decodes up to rows
// rows of bytes pixels, SCREEN_W apart, from p on; the caller has made sure
// that each of them and its longest run fit the screen.  It stops before a
// row whose coded bytes (at most two a pixel) may not all be in the buffer,
// and gives back a row with a zero-length run (it writes nothing, so the two
// a pixel bound fails): the careful decoder takes that row from its start.
// Returns the rows done.
u16 fast_rows(PcxStream& fp, Far p, u16 rows, u16 bytes) {
    u32 si = u32(fp.buf + fp.pos), di = p.off;
    u16 end = u16(u32(fp.buf + fp.len)), twice = u16(2 * bytes), step = u16(SCREEN_W - bytes);
    u16 left = rows, row_in, saved_es;
    // ES kept in memory, not on the stack: the operands may be addressed from ESP.
    asm volatile("movw %%es, %[saved_es]\n\t"
                 "movw %[seg], %%es\n\t"
                 "xorl %%ecx, %%ecx\n\t"
                 "1:\n\t"
                 "testw %[left], %[left]\n\t"
                 "jz 9f\n\t"
                 "movw %[end], %%ax\n\t"
                 "subw %%si, %%ax\n\t"
                 "cmpw %[twice], %%ax\n\t"
                 "jb 9f\n\t"
                 "movw %%si, %[row_in]\n\t"
                 "movw %%di, %%dx\n\t"
                 "addw %[bytes], %%dx\n\t"
                 "2:\n\t"
                 "lodsb\n\t"
                 "subb $0xC0, %%al\n\t"
                 "ja 3f\n\t"
                 "jz 8f\n\t"
                 "addb $0xC0, %%al\n\t"  // a pixel as it stands
                 "stosb\n\t"
                 "cmpw %%dx, %%di\n\t"
                 "jb 2b\n\t"
                 "jmp 4f\n\t"
                 "3:\n\t"
                 "movb %%al, %%cl\n\t"  // a run: count, then the value
                 "lodsb\n\t"
                 "rep stosb\n\t"
                 "cmpw %%dx, %%di\n\t"
                 "jb 2b\n\t"
                 "4:\n\t"
                 "movw %%dx, %%di\n\t"  // a run past the end is drawn over by the next row
                 "addw %[step], %%di\n\t"
                 "decw %[left]\n\t"
                 "jmp 1b\n\t"
                 "8:\n\t"
                 "movw %[row_in], %%si\n\t"
                 "9:\n\t"
                 "movw %[saved_es], %%es"
                 : "+S"(si), "+D"(di), [left] "+b"(left), [row_in] "=m"(row_in),
                   [saved_es] "=m"(saved_es)
                 : [seg] "rm"(p.seg), [end] "m"(end), [twice] "m"(twice), [bytes] "m"(bytes),
                   [step] "m"(step)
                 : "eax", "ecx", "edx", "memory", "cc");
    fp.pos = u16(si - u32(fp.buf));
    return u16(rows - left);
}

// The rows from the top that fast_rows may take: those with room for the row
// and its longest run.  Only for a picture at the top of its segment, so the
// offsets cannot wrap; one placed elsewhere is drawn by the careful decoder.
u16 fast_row_limit(u16 depth, s16 bytes) {
    if (bytes <= 0 || PutAddress.off) return 0;  // a row is at most 32,767 bytes: it fits
    u16 n = u16((SCREEN_BYTES - 63 - u16(bytes)) / SCREEN_W + 1);
    return n < depth ? n : depth;
}

#endif

// Bytes of the screen from p on; 0 when p is not on it.
u16 room_at(Far p) {
    if (p.seg != PutAddress.seg || p.off < PutAddress.off) return 0;
    u16 at = p.off - PutAddress.off;
    return at < SCREEN_BYTES ? SCREEN_BYTES - at : 0;
}

// One scan line, each store tested against room (the row may reach the end
// of the screen).  The rows that fit are left to fast_rows under DOS, so this
// careful form takes only the few at the end of the file or of the screen.
// The next stored byte; the end of the file reads as 255.  One call site's
// worth of code for the two reads of a code.
[[gnu::noinline]] u8 next_byte(PcxStream& fp) { return u8(pcx_getc(fp)); }

void decode_line(Far p, PcxStream& fp, s16 bytes, u16 room) {
    u16 n = 0;
    do {
        u8 v = next_byte(fp);
        u16 cnt = 1;
        if ((v & 0xC0) == 0xC0) {
            cnt = v & 0x3F;
            v = next_byte(fp);
        }
        if (n < room) vm_fill(p + n, v, cnt < room - n ? cnt : u16(room - n));
        n = u16(n + cnt);
    } while (s32(n) < bytes);
}

}  // namespace

void ShowPcxLine(Far p, PcxStream& fp, s16 bytes) {
    decode_line(p, fp, bytes, room_at(p));
}

void show_pcx_stream(PcxStream& fp) {
    if (pcx_read(fp, &header, sizeof header) < sizeof header) return;
    if (header.version != 5) {
        show_message("Not a 256 color PCX file.\n\n");
        return;
    }
    // A short first read took the whole file, colours and all; otherwise the
    // colours are read from the end and the data from its start.
    bool whole = fp.len < sizeof fp.buf;
    if (!whole) {
        if (!pcx_seek_back(fp, PALETTE_BLOCK)) return;
        pcx_topup(fp);
    }
    if (fp.len < PALETTE_BLOCK) return;
    const u8* block = fp.buf + fp.len - PALETTE_BLOCK;
    if (*block != PALETTE_MARK) return;
    memcpy(palette, block + 1, sizeof palette);
    if (!whole) pcx_seek(fp, DATA_START);
    // Four colour values at a time, down to the DAC's six bits.
    using Quad [[gnu::may_alias]] = u32;
    for (Quad& q : reinterpret_cast<Quad(&)[sizeof palette / 4]>(palette)) q = (q >> 2) & 0x3F3F3F3Fu;
    u16 depth = u16(header.maxy - header.miny + 1);
    SetVgaPalette(palette, 0, 256);
    // A taller picture (or a count wrapped from a negative one) shows its top.
    if (depth > u16(SCREEN_H)) depth = SCREEN_H;
    u16 i = 0;
#ifdef KRX_DOS
    u16 fast = fast_row_limit(depth, header.bytes);
#endif
    while (i < depth) {
        Far p = PutAddress + u16(i * SCREEN_W);
#ifdef KRX_DOS
        if (i < fast) {
            if (u32(fp.len - fp.pos) < 2 * u32(header.bytes)) pcx_topup(fp);
            u16 done = fast_rows(fp, p, u16(fast - i), u16(header.bytes));
            i = u16(i + done);
            if (done) continue;
        }
#endif
        ShowPcxLine(p, fp, header.bytes);
        ++i;
    }
}

void ShowPcx(const char* PcxFile) {
    static PcxStream fp;
    if (!pcx_open(fp, PcxFile)) {
        show_message("%s Not Found!\n", PcxFile);
        return;
    }
    show_pcx_stream(fp);
    pcx_close(fp);
}

// ---- the stream ----------------------------------------------------------

// Moves the unread bytes to the front and fills the rest of the buffer.
void pcx_topup(PcxStream& s) {
    if (s.at_end) return;
    u16 rest = u16(s.len - s.pos);
    memmove(s.buf, s.buf + s.pos, rest);
    int n = dos::read(s.h, s.buf + rest, u16(sizeof s.buf - rest));
    s.pos = 0;
    s.len = u16(rest + (n > 0 ? n : 0));
    if (n <= 0) s.at_end = true;
}

int pcx_refill(PcxStream& s) {
    pcx_topup(s);
    return s.pos < s.len ? s.buf[s.pos++] : -1;
}

u16 pcx_read(PcxStream& s, void* dst, u16 n) {
    u8* d = (u8*)dst;
    u16 got = 0;
    while (got < n) {
        if (s.pos == s.len) pcx_topup(s);
        u16 more = u16(s.len - s.pos);  // the buffer's bytes in one copy
        if (!more) break;
        if (more > n - got) more = u16(n - got);
        memcpy(d + got, s.buf + s.pos, more);
        s.pos = u16(s.pos + more);
        got = u16(got + more);
    }
    return got;
}

bool pcx_open(PcxStream& s, const char* path) {
    s.h = dos::open(path, dos::READ);
    s.pos = s.len = 0;
    s.at_end = false;
    return s.h >= 0;
}
void pcx_close(PcxStream& s) { dos::close(s.h); }

bool pcx_seek(PcxStream& s, u32 pos) {
    s.pos = s.len = 0;
    s.at_end = false;
    return dos::seek(s.h, s32(pos), dos::FROM_START) >= 0;
}

bool pcx_seek_back(PcxStream& s, u16 n) {
    // Measured first: DOS would let the pointer move before the start.
    s32 size = dos::seek(s.h, 0, dos::FROM_END);
    if (size < s32(n)) return false;
    return pcx_seek(s, u32(size - n));
}
