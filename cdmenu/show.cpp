// The 256-colour PCX reader: header and palette checks, then run-length rows
// decoded straight into the screen.  Rows past the 200th are not read and bytes
// past the screen's 64,000 are dropped (the stream is still consumed as coded),
// so no header or data can make it write outside the screen.  Under DOS one
// loop of string instructions decodes the rows; the host build decodes them
// code by code in C++, to the same pixels, for the tests.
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
// Where the row decoder stands between its calls: it stops when the buffer
// may not hold the next codes, and goes on after the refill.
struct Rows {
    u16 end;     // the buffer's end
    u16 si_max;  // from here on a whole row's codes may not be in the buffer
    s16 left;    // pixels still to come in this row; it ends at 0 or below
    u16 clip;    // the screen's end, which no store reaches
    u16 row_max; // rows that start here or later may run past the clip
    u16 rows;    // rows to go, this one included
    u16 row;     // where this row starts
    s16 bytes;   // pixels a row
    u16 es;      // the caller's ES, kept in memory as the decoder uses no stack
} rs;

// Runs of LONG pixels and more are stored four at a time.
#define LONG "8"

// Decodes from si and di on while the rows last; true when it stopped for
// more bytes.  A stretch of codes that can run neither off the buffer (two
// bytes at most for each pixel) nor past the clip (a run is at most 63) is
// decoded at close to the speed of the string instructions: a literal is one
// movsb, a run one rep stosb, a long run mostly rep stosl.  Most rows are one
// such stretch, checked once.  A count-0 run, which takes bytes and draws
// nothing, ends its stretch, and the next is sized again from what is left of
// the row, the clip and the buffer.  Rows of no pixels (they still take one
// code) and the last pixels before the clip go code by code, each store cut
// at the clip.
bool decode_rows(u32& si, u32& di) {
    bool more;
    asm volatile("movw %%es, %[es]\n\t"
                 "movw %[seg], %%es\n\t"
                 "xorl %%ecx, %%ecx\n\t"  // CH stays 0: every rep leaves CX at 0
                 "0:\n\t"  // a stretch as far as the row, the clip and the buffer allow
                 "movw %[left], %%bx\n\t"
                 "testw %%bx, %%bx\n\t"
                 "jle 20f\n\t"
                 "movw %[clip], %%ax\n\t"
                 "subw $62, %%ax\n\t"
                 "subw %%di, %%ax\n\t"
                 "jbe 20f\n\t"
                 "cmpw %%bx, %%ax\n\t"
                 "jb 1f\n\t"
                 "movw %%bx, %%ax\n\t"
                 "1:\n\t"
                 "movw %[end], %%dx\n\t"
                 "subw %%si, %%dx\n\t"
                 "shrw $1, %%dx\n\t"
                 "jz 30f\n\t"
                 "cmpw %%dx, %%ax\n\t"
                 "jb 2f\n\t"
                 "movw %%dx, %%ax\n\t"
                 "2:\n\t"
                 "addw %%di, %%ax\n\t"
                 "movw %%ax, %%dx\n\t"
                 "movb $0xFF, %%ah\n\t"  // for the count of a short run below
                 "movw %%di, %%bx\n\t"
                 "3:\n\t"
                 "cmpb $0xC0, (%%si)\n\t"
                 "jae 4f\n\t"
                 "movsb\n\t"  // a pixel as it stands
                 "cmpw %%dx, %%di\n\t"
                 "jb 3b\n\t"
                 "jmp 10f\n\t"
                 "4:\n\t"
                 "lodsb\n\t"
                 "subb $0xC0+" LONG ", %%al\n\t"
                 "jae 5f\n\t"
                 "leaw " LONG "(%%eax), %%cx\n\t"  // FFh:(count - LONG) + LONG: the count
                 "lodsb\n\t"
                 "jcxz 10f\n\t"
                 "rep stosb\n\t"
                 "cmpw %%dx, %%di\n\t"
                 "jb 3b\n\t"
                 "jmp 10f\n\t"
                 "5:\n\t"  // a long run: LONG bytes, then the rest by the byte, word and dword
                 "movb %%al, %%cl\n\t"
                 "lodsb\n\t"
                 "movzbl %%al, %%eax\n\t"
                 "imull $0x01010101, %%eax, %%eax\n\t"
                 ".rept " LONG " / 4\n\t"
                 "stosl\n\t"
                 ".endr\n\t"
                 "shrw $1, %%cx\n\t"
                 "jnc 6f\n\t"
                 "stosb\n\t"
                 "6:\n\t"
                 "shrw $1, %%cx\n\t"
                 "jnc 7f\n\t"
                 "stosw\n\t"
                 "7:\n\t"
                 "rep stosl\n\t"
                 "movb $0xFF, %%ah\n\t"
                 "cmpw %%dx, %%di\n\t"
                 "jb 3b\n\t"
                 "10:\n\t"  // the stretch's pixels off the row
                 "movw %%di, %%dx\n\t"
                 "subw %%bx, %%dx\n\t"
                 "subw %%dx, %[left]\n\t"
                 "jg 0b\n\t"
                 "11:\n\t"  // the next row from its start; a run past the end is drawn over by it
                 "decw %[rows]\n\t"
                 "jz 40f\n\t"
                 "addw $320, %[row]\n\t"
                 "movw %[row], %%di\n\t"
                 "movw %[bytes], %%dx\n\t"
                 "movw %%dx, %[left]\n\t"
                 "cmpw %[row_max], %%di\n\t"  // the whole row as one stretch, if it may be
                 "jae 0b\n\t"
                 "cmpw %[si_max], %%si\n\t"
                 "ja 0b\n\t"
                 "addw %%di, %%dx\n\t"
                 "movw %%di, %%bx\n\t"
                 "jmp 3b\n\t"
                 "20:\n\t"  // one code, with both of its bytes in the buffer
                 "movw %[end], %%dx\n\t"
                 "subw %%si, %%dx\n\t"
                 "cmpw $2, %%dx\n\t"
                 "jb 30f\n\t"
                 "movw $1, %%cx\n\t"
                 "lodsb\n\t"
                 "cmpb $0xC0, %%al\n\t"
                 "jb 21f\n\t"
                 "andb $0x3F, %%al\n\t"
                 "movb %%al, %%cl\n\t"
                 "lodsb\n\t"
                 "21:\n\t"
                 "subw %%cx, %[left]\n\t"
                 "movw %[clip], %%dx\n\t"  // the stores up to the clip (di never passes it)
                 "subw %%di, %%dx\n\t"
                 "cmpw %%dx, %%cx\n\t"
                 "jbe 22f\n\t"
                 "movw %%dx, %%cx\n\t"
                 "22:\n\t"
                 "rep stosb\n\t"
                 "cmpw $0, %[left]\n\t"
                 "jg 20b\n\t"
                 "movb $0xFF, %%ah\n\t"
                 "jmp 11b\n\t"
                 "30:\n\t"
                 "movb $1, %[more]\n\t"
                 "jmp 50f\n\t"
                 "40:\n\t"
                 "movb $0, %[more]\n\t"
                 "50:\n\t"
                 "movw %[es], %%es"
                 : "+S"(si), "+D"(di), [more] "=m"(more), [left] "+m"(rs.left), [rows] "+m"(rs.rows),
                   [row] "+m"(rs.row), [es] "=m"(rs.es)
                 : [seg] "m"(PutAddress.seg), [end] "m"(rs.end), [clip] "m"(rs.clip), [bytes] "m"(rs.bytes),
                   [row_max] "m"(rs.row_max), [si_max] "m"(rs.si_max)
                 : "eax", "ebx", "ecx", "edx", "memory", "cc");
    return more;
}

// The stream read on for the decoder; past the file's end, bytes of 255.
void refill(PcxStream& fp) {
    pcx_topup(fp);
    if (fp.at_end) {
        memset(fp.buf + fp.len, 0xFF, u16(sizeof fp.buf - fp.len));
        fp.len = sizeof fp.buf;
    }
}

// The rows from PutAddress on, whose offset is 0 in these programs (up to
// 1,535 the screen stays inside its segment).
void draw_rows(PcxStream& fp, u16 depth) {
    rs.rows = depth;
    rs.row = PutAddress.off;
    rs.left = rs.bytes = header.bytes;
    rs.clip = u16(PutAddress.off + SCREEN_BYTES);
    // A row that starts before row_max ends, with its longest run, at the clip.
    s32 fits = s32(rs.clip) - 62 - header.bytes;
    rs.row_max = header.bytes > 0 && fits >= 0 ? u16(fits + 1) : 0;
    u32 si = u32(fp.buf + fp.pos), di = PutAddress.off;
    for (;;) {
        rs.end = u16(u32(fp.buf + fp.len));
        s32 room = s32(rs.end) - 2 * s32(header.bytes);
        rs.si_max = room > 0 ? u16(room) : 0;
        bool more = decode_rows(si, di);
        fp.pos = u16(si - u32(fp.buf));
        if (!more) return;
        refill(fp);
        si = u32(fp.buf);
    }
}

#else

// Bytes of the screen from p on; 0 when p is not on it.
u16 room_at(Far p) {
    if (p.seg != PutAddress.seg || p.off < PutAddress.off) return 0;
    u16 at = p.off - PutAddress.off;
    return at < SCREEN_BYTES ? SCREEN_BYTES - at : 0;
}

// One scan line, each store tested against room (the row may reach the end
// of the screen).  The end of the file reads as 255.
void decode_line(Far p, PcxStream& fp, s16 bytes, u16 room) {
    u16 n = 0;
    do {
        u8 v = u8(pcx_getc(fp));
        u16 cnt = 1;
        if ((v & 0xC0) == 0xC0) {
            cnt = v & 0x3F;
            v = u8(pcx_getc(fp));
        }
        if (n < room) vm_fill(p + n, v, cnt < room - n ? cnt : u16(room - n));
        n = u16(n + cnt);
    } while (s32(n) < bytes);
}

void draw_rows(PcxStream& fp, u16 depth) {
    for (u16 i = 0; i < depth; ++i) ShowPcxLine(PutAddress + u16(i * SCREEN_W), fp, header.bytes);
}

#endif

}  // namespace

#ifndef KRX_DOS
void ShowPcxLine(Far p, PcxStream& fp, s16 bytes) { decode_line(p, fp, bytes, room_at(p)); }
#endif

void show_pcx_stream(PcxStream& fp) {
    // The first read takes the header, and a small file whole.
    pcx_topup(fp);
    if (fp.len < sizeof header) return;
    memcpy(&header, fp.buf, sizeof header);
    fp.pos = sizeof header;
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
    // Four colour values at a time, down to the DAC's six bits.
    using Quad [[gnu::may_alias, gnu::aligned(1)]] = u32;
    const Quad* from = reinterpret_cast<const Quad*>(block + 1);
    for (Quad& q : reinterpret_cast<Quad(&)[sizeof palette / 4]>(palette)) q = (*from++ >> 2) & 0x3F3F3F3Fu;
    if (!whole) pcx_seek(fp, DATA_START);
    SetVgaPalette(palette, 0, 256);
    // A taller picture (or a count wrapped from a negative one) shows its top.
    u16 depth = u16(header.maxy - header.miny + 1);
    if (depth > u16(SCREEN_H)) depth = SCREEN_H;
    if (depth) draw_rows(fp, depth);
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
    u16 rest = u16(s.len - s.pos);
    memmove(s.buf, s.buf + s.pos, rest);
    s.pos = 0;
    s.len = rest;
    if (s.at_end) return;
    int n = dos::read(s.h, s.buf + rest, u16(sizeof s.buf - rest));
    if (n > 0) s.len = u16(rest + n);
    else s.at_end = true;
}

int pcx_refill(PcxStream& s) {
    pcx_topup(s);
    return s.pos < s.len ? s.buf[s.pos++] : -1;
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
