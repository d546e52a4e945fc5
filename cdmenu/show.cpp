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
// Rows are written through GS, set once per row; runs with rep stosb.
using Dst = GsPtr<u8>;
inline Dst dst_at(Far p, u16) {
    set_gs(p.seg);
    return gs_ptr<u8>(p.off);
}
inline void fill(Dst d, u16 at, u8 v, u16 cnt) {
    u32 di = u32(d) + at, cx = cnt;
    asm volatile("pushw %%es\n\t"
                 "pushw %%gs\n\t"
                 "popw %%es\n\t"
                 "rep stosb %%al, %%es:(%%edi)\n\t"
                 "popw %%es"
                 : "+D"(di), "+c"(cx)
                 : "a"(v)
                 : "memory");
}

// The common case in a few instructions a pixel: codes are decoded while two
// input bytes are at hand and the row is not full.  The caller has made sure
// that the row and its longest run fit the screen; it takes the code at the
// end of the buffer (and the refill) itself.
inline const u8* fast_codes(const u8* in, const u8* end, u16 seg, u16& at, u16 stop) {
    u32 si = u32(in), di = at;
    asm volatile("movw %[seg], %%ax\n\t"
                 "pushw %%es\n\t"
                 "movw %%ax, %%es\n\t"
                 "1:\n\t"
                 "cmpl %[last], %%esi\n\t"
                 "jae 9f\n\t"
                 "lodsb (%%esi), %%al\n\t"
                 "cmpb $0xC0, %%al\n\t"
                 "jae 2f\n\t"
                 "stosb %%al, %%es:(%%edi)\n\t"  // a pixel as it stands
                 "cmpl %[stop], %%edi\n\t"
                 "jb 1b\n\t"
                 "jmp 9f\n\t"
                 "2:\n\t"
                 "andl $0x3F, %%eax\n\t"  // a run: count, then the value
                 "movl %%eax, %%ecx\n\t"
                 "lodsb (%%esi), %%al\n\t"
                 "rep stosb %%al, %%es:(%%edi)\n\t"
                 "cmpl %[stop], %%edi\n\t"
                 "jb 1b\n\t"
                 "9:\n\t"
                 "popw %%es"
                 : "+S"(si), "+D"(di)
                 : [seg] "m"(seg), [last] "b"(u32(end) - 1), [stop] "d"(u32(stop))
                 : "eax", "ecx", "memory", "cc");
    at = u16(di);
    return (const u8*)si;
}
#else
using Dst = u8*;
inline Dst dst_at(Far p, u16 room) { return vm_span(p, room); }
inline void fill(Dst d, u16 at, u8 v, u16 cnt) { memset(d + at, v, cnt); }
#endif

// Bytes of the screen from p on; 0 when p is not on it.
u16 room_at(Far p) {
    if (p.seg != PutAddress.seg || p.off < PutAddress.off) return 0;
    u16 at = p.off - PutAddress.off;
    return at < SCREEN_BYTES ? SCREEN_BYTES - at : 0;
}

// One scan line.  Checked: the row may reach the end of the screen, so each
// store is tested against room; otherwise the row and its longest run fit.
// The stream's buffer is walked with local pointers, the hot path of the menu.
template <bool Checked>
void decode_line(Far p, PcxStream& fp, s16 bytes, u16 room) {
    const u8* in = fp.buf + fp.pos;
    const u8* end = fp.buf + fp.len;
    auto next = [&]() -> u8 {
        if (in != end) return *in++;
        fp.pos = fp.len;
        u8 c = u8(pcx_refill(fp));  // the end of the file reads as 255
        in = fp.buf + fp.pos, end = fp.buf + fp.len;
        return c;
    };
    Dst d = dst_at(p, room);
    u16 n = 0;
    do {
#ifdef KRX_DOS
        if (!Checked && bytes > 0) {
            u16 at = u16(p.off + n);
            in = fast_codes(in, end, p.seg, at, u16(p.off + bytes));
            n = u16(at - p.off);
            if (s32(n) >= bytes) break;
            d = dst_at(p, room);
        }
#endif
        u8 c = next();
        if ((c & 0xC0) == 0xC0) {
            u16 cnt = c & 0x3F, put = cnt;
            u8 v = next();
            if (Checked) put = n >= room ? 0 : cnt < room - n ? cnt : room - n;
            d = dst_at(p, room);  // a refill may have used the segment registers
            fill(d, n, v, put);
            n = u16(n + cnt);
        } else {
            if (!Checked || n < room) d[n] = c;
            ++n;
        }
    } while (s32(n) < bytes);
    fp.pos = u16(in - fp.buf);
}

}  // namespace

void ShowPcxLine(Far p, PcxStream& fp, s16 bytes) {
    u16 room = room_at(p);
    if (s32(bytes) + 63 <= s32(room)) decode_line<false>(p, fp, bytes, room);
    else decode_line<true>(p, fp, bytes, room);
}

void show_pcx_stream(PcxStream& fp) {
    if (pcx_read(fp, &header, sizeof header) < sizeof header) return;
    if (header.version != 5) {
        show_message("Not a 256 color PCX file.\n\n");
        return;
    }
    if (!pcx_seek_back(fp, PALETTE_BLOCK)) return;
    if (pcx_getc(fp) != PALETTE_MARK) return;
    if (pcx_read(fp, palette, sizeof palette) < sizeof palette) return;
    for (u8& v : palette) v = u8(v >> 2);
    pcx_seek(fp, DATA_START);
    u16 depth = u16(header.maxy - header.miny + 1);
    SetVgaPalette(palette, 0, 256);
    // A taller picture (or a count wrapped from a negative one) shows its top.
    if (depth > u16(SCREEN_H)) depth = SCREEN_H;
    for (u16 i = 0; i < depth; ++i) ShowPcxLine(PutAddress + u16(i * SCREEN_W), fp, header.bytes);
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

int pcx_refill(PcxStream& s) {
    if (s.at_end) return -1;
    int n = dos::read(s.h, s.buf, sizeof s.buf);
    s.pos = 0;
    s.len = n > 0 ? u16(n) : 0;
    if (!s.len) {
        s.at_end = true;
        return -1;
    }
    return s.buf[s.pos++];
}

u16 pcx_read(PcxStream& s, void* dst, u16 n) {
    u8* d = (u8*)dst;
    u16 got = 0;
    while (got < n) {
        int c = pcx_getc(s);
        if (c < 0) break;
        d[got++] = u8(c);
        u16 more = s.len - s.pos;  // then the rest of the buffer in one copy
        if (more > n - got) more = n - got;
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
