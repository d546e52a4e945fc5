// Any header and data through the row loop of every mode: the drawing must
// never write outside the mode's video memory (VideoBounds aborts) nor read
// past the data's end (BufSrc aborts).  The switch scan runs on the same input.
// Input: width, height, line_bytes, depth, encoding (five words), the mode
// (byte: 0-3 CGA, Hercules, EGA, VGA; 4-5 a chipset, 6 VESA), the VESA
// pitch and rows (two words), then the stored data.
#include <cstring>
#include "picshow/modes.h"
#include "picshow/switches.h"
#include "tests/host/picshow_fakes.h"

namespace {

u16 word(const u8* p) { return u16(p[0] | p[1] << 8); }

void draw_unbanked(const PicHeader& h, s16 adapter, const u8* data, size_t n) {
    const Adapter* m = find_mode(adapter, h.depth);
    if (!m) return;  // the program refuses these
    static u16 table[2 * MAX_ROWS];
    build_plain_rows(table, m->height, m->pitch, m->rows);
    // The memory each mode addresses: CGA 16 KB, Hercules page 0 (32 KB),
    // one 64 KB plane for EGA/VGA, 64,000 bytes in mode 13h.
    u32 size = m->rows == Rows::Cga ? 0x4000 : m->rows == Rows::Herc ? 0x8000
               : m->bios_mode == 0x13 ? 64000 : 0x10000;
    VideoBounds v(size, false);
    BufSrc src{data, n};
    ScreenOut<VideoBounds> out{v, table, false};
    draw_rows(h, DrawGeom{m->height, m->pitch}, src, out);
}

void draw_banked(const PicHeader& h, bool vesa, u16 pitch, u16 rows, const u8* data, size_t n) {
    static u16 table[2 * MAX_ROWS];
    u16 height = MAX_ROWS;
    u32 size = 640u * 480;
    if (vesa) {
        pitch = vesa_pitch(pitch);  // as the program takes it
        height = build_vesa_rows(table, pitch, rows);
        size = u32(height) * pitch;
    } else {
        build_chipset_rows(table);
    }
    VideoBounds v(size, true);
    BufSrc src{data, n};
    ScreenOut<VideoBounds> out{v, table, true};
    draw_rows(h, DrawGeom{height, 640}, src, out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* p, size_t n) {
    if (n < 16) return 0;
    PicHeader h{0, word(p), word(p + 2), word(p + 4), word(p + 6), word(p + 8)};
    u8 mode = p[10] % 7;
    u16 pitch = word(p + 11), rows = word(p + 13);
    const u8* data = p + 15;
    size_t len = n - 15;
    if (h.depth == 0) return 0;
    static const s16 adapters[] = {1, 7, 3, 9};
    if (mode < 4) draw_unbanked(h, adapters[mode], data, len);
    else if (h.depth > 4) draw_banked(h, mode == 6, pitch, rows, data, len);

    char tail[128 + 4] = {};
    size_t t = len < 127 ? len : 127;
    std::memcpy(tail, data, t);
    tail[t] = '\r';
    Options o;
    parse_switches(tail, s16(t), h.depth, o);
    return 0;
}
