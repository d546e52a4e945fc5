// The 256-colour PCX reader: header and palette checks, then run-length rows
// decoded straight into the screen.  Rows past the 200th are not read and bytes
// past the screen's 64,000 are dropped (the stream is still consumed as coded),
// so no header or data can make it write outside the screen.  The rows go
// through the suite's one decoder (rle/rle.h): rle_row under DOS, its model
// in the host build, to the same pixels.
#include "show.h"
#include "dos/file.h"
#include "dos/str.h"
#include "vga256.h"
#include "rle/rle.h"
#ifdef KRX_DOS
#include "dos/farptr.h"
#endif

PCXheader header;
u8 palette[768];
Far PutAddress{SEG_VGA, 0};

namespace {

using pcx::PALETTE_BLOCK;
using pcx::PALETTE_MARK;

// Bytes of the screen from p on; 0 when p is not on it.
u16 room_at(Far p) {
    if (p.seg != PutAddress.seg || p.off < PutAddress.off) return 0;
    u16 at = p.off - PutAddress.off;
    return at < SCREEN_BYTES ? SCREEN_BYTES - at : 0;
}

// The stream read on for the decoder; past the file's end, bytes of 255.
void refill(PcxStream& fp) {
    pcx_topup(fp);
    if (fp.at_end) {
        memset(fp.buf + fp.len, 0xFF, u16(sizeof fp.buf - fp.len));
        fp.len = sizeof fp.buf;
    }
}

// Decodes the row r on from the stream's buffer to the screen at offset di;
// false when the buffer ran out first (the code not whole is left unread).
bool decode_some(PcxStream& fp, rle::Row& r, u16& di) {
#ifdef KRX_DOS
    u16 si = u16(u32(fp.buf + fp.pos)), end = u16(u32(fp.buf + fp.len));
    u16 left = u16(r.left), store = u16(r.store), flags = rle::CODED | rle::CARRY;
    bool short_data;
    set_fs(this_seg());
    set_gs(PutAddress.seg);
    asm volatile("calll rle_row"
                 : "+S"(si), "+D"(di), "+b"(left), "+d"(store), "+a"(flags), "+c"(end), "=@ccc"(short_data)
                 :
                 : "memory");
    fp.pos = u16(si - u16(u32(fp.buf)));
    r.left = s16(left);
    r.store = store;
    return !short_data;
#else
    struct Screen {
        u16& di;
        void fill(u8 v, u32 n) {
            vm_fill(Far{PutAddress.seg, di}, v, u16(n));
            di = u16(di + n);
        }
    } out{di};
    u32 pos = fp.pos;
    bool done = rle::decode(fp.buf, pos, fp.len, r, out);
    fp.pos = u16(pos);
    return done;
#endif
}

void draw_rows(PcxStream& fp, u16 depth) {
#ifdef KRX_DOS
    alignas(16) static u16 handlers[rle::TABLE_BYTES / 2];
    rle_table_seg = u16(this_seg() + (u32(handlers) >> 4));
    rle_init();
#endif
    for (u16 i = 0; i < depth; ++i) ShowPcxLine(PutAddress + u16(i * SCREEN_W), fp, header.bytes);
}

}  // namespace

void ShowPcxLine(Far p, PcxStream& fp, s16 bytes) {
    // Any count of 0 or less reads one code, as 0 does.
    rle::Row r{bytes > 0 ? bytes : 0, room_at(p), rle::RunEnd::Carry};
    u16 di = p.off;
    while (!decode_some(fp, r, di)) refill(fp);
}

// The palette block, or null when the file has none.  A file the first read
// took whole holds it at its end; otherwise it is read from the file's end,
// and the data goes on where the first read stopped, so no byte is read twice.
const u8* palette_block(PcxStream& fp) {
    if (fp.len < sizeof fp.buf) return fp.len >= PALETTE_BLOCK ? fp.buf + fp.len - PALETTE_BLOCK : nullptr;
    static u8 block[PALETTE_BLOCK];
    // The file is longer than the block, so this seek cannot go before its start.
    if (dos::seek(fp.h, -s32(PALETTE_BLOCK), dos::FROM_END) < 0) return nullptr;
    if (dos::read(fp.h, block, PALETTE_BLOCK) != PALETTE_BLOCK) return nullptr;
    dos::seek(fp.h, fp.len, dos::FROM_START);
    return block;
}

void show_pcx_stream(PcxStream& fp) {
    // The first read takes the header and the data's start, a small file whole.
    pcx_topup(fp);
    if (fp.len < sizeof header) return;
    memcpy(&header, fp.buf, sizeof header);
    fp.pos = sizeof header;
    if (header.version != 5) {
        show_message("Not a 256 color PCX file.\n\n");
        return;
    }
    const u8* block = palette_block(fp);
    if (!block || *block != PALETTE_MARK) return;
    // Four colour values at a time, down to the DAC's six bits.
    using Quad [[gnu::may_alias, gnu::aligned(1)]] = u32;
    const Quad* from = reinterpret_cast<const Quad*>(block + 1);
    for (Quad& q : reinterpret_cast<Quad(&)[sizeof palette / 4]>(palette)) q = (*from++ >> 2) & 0x3F3F3F3Fu;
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

bool pcx_open(PcxStream& s, const char* path) {
    s.h = dos::open(path, dos::READ);
    s.pos = s.len = 0;
    s.at_end = false;
    return s.h >= 0;
}
void pcx_close(PcxStream& s) { dos::close(s.h); }
