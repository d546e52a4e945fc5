// PCX reading and writing, the program's row coding and the embedding.
#include "picshow/host/image.h"
#include "rle/pcx.h"
#include "rle/rle.h"
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Low byte first, as DOS files and the 8086 keep words. Neither get16 nor put16 checks the length,
// so callers test the size first.
u16 get16(const std::vector<u8>& d, size_t o) { return u16(d[o] | d[o + 1] << 8); }
void put16(std::vector<u8>& d, size_t o, u16 v) {
    d[o] = u8(v);
    d[o + 1] = u8(v >> 8);
}

// n bytes decoded from f at `at` (moved on), none past end; false when the
// stored bytes end first.  A run past the n bytes is cut there.
bool decode_stream(const std::vector<u8>& f, size_t& at, size_t end, size_t n, std::vector<u8>& out) {
    rle::Row r{s32(n), u32(n), rle::RunEnd::Cut};
    // The decoder counts in u32, so the position goes through pos. It is written back even on
    // failure, which is harmless because both callers give up then.
    u32 pos = u32(at);
    AppendBytes a{out};
    bool ok = rle::decode(StoredBytes{f}, pos, u32(end), r, a);
    at = pos;
    return ok;
}

// Copies sizeof h bytes without a check; read_pcx has compared the file's length with that size
// before the call.
PCXheader header_of(const std::vector<u8>& f) {
    PCXheader h;
    std::memcpy(&h, f.data(), sizeof h);
    return h;
}

// One row of a picture in the program's order: 8 bits a pixel, or one bit a
// pixel (leftmost in bit 7) for each plane, plane 0 first.
void plane_row(const Image& img, u16 y, u16 plane, std::vector<u8>& row) {
    // Rounded up to whole bytes: a row 10 pixels wide takes 2. The row is zeroed first because the
    // loop only sets bits; pixel 9 becomes mask 0x40 in byte 1, and the last 6 bits stay 0.
    size_t n = (size_t(img.width) + 7) / 8;
    row.assign(n, 0);
    const u8* p = &img.pixels[size_t(y) * img.width];
    for (u16 x = 0; x < img.width; ++x)
        if ((p[x] >> plane) & 1) row[x / 8] |= u8(0x80 >> (x % 8));
}

}  // namespace

// Checks the header, unpacks all scan lines into raw, then turns them into one colour number a
// pixel. img is first written after the last check, so a false return leaves it as it was.
bool read_pcx(const std::vector<u8>& f, Image& img, std::string& err) {
    if (f.size() < sizeof(PCXheader) || f[0] != pcx::MAKER) return err = "not a PCX file", false;
    PCXheader ph = header_of(f);
    u8 enc = ph.packing_type, bits = ph.bits_per_pixel, planes = ph.bit_planes;
    // Read as unsigned, so that a coordinate above 32767 does not turn negative.
    u16 x0 = u16(ph.minx), y0 = u16(ph.miny), x1 = u16(ph.maxx), y1 = u16(ph.maxy);
    u16 bpl = u16(ph.bytes);
    if (enc > 1) return err = "unknown PCX encoding " + std::to_string(enc), false;
    if (x1 < x0 || y1 < y0) return err = "PCX picture has a negative size", false;
    // The maximum is the last pixel, not one past it: 0 to 639 is 640 wide. With both sides below
    // 0x8000, w * h stays under 2^30 and fits the u32 arithmetic further down.
    u32 w = u32(x1 - x0) + 1, h = u32(y1 - y0) + 1;
    if (w >= 0x8000 || h >= 0x8000) return err = "PCX picture too large", false;
    u16 depth;
    if (bits == 8 && planes == 1) depth = 8;
    else if (bits == 1 && planes >= 1 && planes <= 4) depth = planes;
    else if (bits == 4 && planes == 1) depth = 4;
    else if (bits == 2 && planes == 1) depth = 2;
    else
        return err = "unsupported PCX: " + std::to_string(bits) + " bits a pixel in " +
                     std::to_string(planes) + " planes (256, 16, 4 or 2 colours only)",
               false;
    // Holds for each plane by itself, and keeps the unpacking loop inside its line: 10 pixels of 1
    // bit need 2 bytes, as 1 byte gives only 8 bits.
    if (u32(bpl) * 8 < w * bits) return err = "PCX line too short for its width", false;

    // The whole coded stream, scan line by scan line (a line holds every plane).
    size_t line = size_t(bpl) * planes, total = line * h;
    size_t i = pcx::DATA_START;
    size_t end = f.size();
    if (depth == 8) {
        // The length test comes first: it makes the look at the mark valid and keeps end - i below
        // from wrapping round.
        if (f.size() < pcx::DATA_START + pcx::PALETTE_BLOCK || f[f.size() - pcx::PALETTE_BLOCK] != pcx::PALETTE_MARK)
            return err = "256-colour PCX without its palette (cut or damaged)", false;
        // The palette block is shut out of the pixel data, so a cut stream cannot take palette
        // bytes for runs.
        end = f.size() - pcx::PALETTE_BLOCK;
    }
    // A coded byte gives at most 63 bytes: a header asking for more than the
    // file can hold is a cut or damaged file, found before any memory is taken.
    if (total > rle::MAX_RUN * (end - i)) return err = "PCX picture data ends early", false;
    std::vector<u8> raw;
    raw.reserve(total);
    if (enc == 1) {
        // One stream: a run that goes past a line's end is carried on, as PCX
        // writers expect.
        if (!decode_stream(f, i, end, total, raw)) return err = "PCX picture data ends early", false;
    } else {
        if (end - i < total) return err = "PCX picture data ends early", false;
        raw.assign(f.begin() + long(i), f.begin() + long(i + total));
    }

    img.width = u16(w);
    img.height = u16(h);
    img.depth = depth;
    img.pixels.assign(w * h, 0);
    std::memset(img.palette, 0, sizeof img.palette);
    for (u32 y = 0; y < h; ++y) {
        const u8* l = &raw[y * line];
        for (u32 x = 0; x < w; ++x) {
            // The leftmost pixel is in the high bits: at 2 bits a pixel, pixel 5 is in byte 1,
            // shifted down by 6 - 2 * 1 = 4. With planes, the bit from plane p becomes bit p of
            // the colour, so plane 0 is the lowest.
            u8 c = 0;
            if (bits == 8) c = l[x];
            else if (bits == 4) c = (l[x / 2] >> (x % 2 ? 0 : 4)) & 15;
            else if (bits == 2) c = (l[x / 4] >> (6 - 2 * (x % 4))) & 3;
            else
                for (u8 p = 0; p < planes; ++p) c |= u8(((l[p * bpl + x / 8] >> (7 - x % 8)) & 1) << p);
            img.pixels[y * w + x] = c;
        }
    }
    // The 256 colours are the file's last 768 bytes. Other depths take the header's few colours,
    // and the entries beyond them stay black from the memset.
    if (depth == 8) std::memcpy(img.palette, &f[f.size() - 768], 768);
    else std::memcpy(img.palette, ph.palette, sizeof ph.palette);
    // The test is whether colours 0 and 1 are equal, whatever they are, since such a picture would
    // show nothing.
    if (depth == 1 && !std::memcmp(img.palette, img.palette + 3, 3)) {
        // Old writers leave the header palette empty: black and white.
        std::memset(img.palette, 0, 3);
        std::memset(img.palette + 3, 255, 3);
    }
    return true;
}

// Below depth 8 the picture goes out as 1-bit planes, one for each bit of depth, even if it was
// read from a file with 2 or 4 bits in one plane.
std::vector<u8> write_pcx(const Image& img) {
    bool bytes = img.depth == 8;
    u16 planes = bytes ? 1 : img.depth;
    u16 bpl = bytes ? img.width : u16((img.width + 7) / 8);
    // For example 3 bytes become 4, while 2 stay 2.
    bpl = u16((bpl + 1) & ~1);  // PCX lines are of even length
    PCXheader h{};
    h.menufacture = pcx::MAKER, h.version = 5, h.packing_type = 1, h.bits_per_pixel = bytes ? 8 : 1;
    h.maxx = s16(img.width - 1), h.maxy = s16(img.height - 1);
    h.hres = h.vres = 72;
    std::memcpy(h.palette, img.palette, sizeof h.palette);
    h.bit_planes = u8(planes);
    h.bytes = s16(bpl);
    h.palette_type = 1;
    const u8* hb = reinterpret_cast<const u8*>(&h);
    std::vector<u8> out(hb, hb + sizeof h);
    std::vector<u8> line, row;
    for (u16 y = 0; y < img.height; ++y) {
        line.clear();
        for (u16 p = 0; p < planes; ++p) {
            if (bytes) row.assign(&img.pixels[size_t(y) * img.width], &img.pixels[size_t(y + 1) * img.width]);
            else plane_row(img, y, p, row);
            // Fills up to the even length with zeros; the reader skips them because it goes by the
            // width.
            row.resize(bpl, 0);
            line.insert(line.end(), row.begin(), row.end());
        }
        // All planes of a line are coded together, so a run may pass from one plane to the next
        // but not into the next line. encode_picture codes each plane row apart.
        rle::encode(out, line.data(), line.size());
    }
    if (bytes) {
        out.push_back(pcx::PALETTE_MARK);
        out.insert(out.end(), img.palette, img.palette + 768);
    }
    return out;
}

// Fills every header word but data_offset, which depends on the program and is set by
// embed_picture. picembed also calls this just to compare the two sizes.
std::vector<u8> encode_picture(const Image& img, bool rle, PicHeader& h) {
    h.width = img.width;
    h.height = img.height;
    h.depth = img.depth;
    h.encoding = rle ? pic::ENC_RLE : 0;
    // Unlike PCX lines, these are not padded to an even length: 10 pixels take 10 bytes at depth
    // 8, else 2 a plane.
    h.line_bytes = img.depth == 8 ? img.width : u16((img.width + 7) / 8);
    std::vector<u8> out, row;
    u16 planes = planar(img.depth) ? img.depth : 1;
    for (u16 y = 0; y < img.height; ++y) {
        for (u16 p = 0; p < planes; ++p) {
            if (img.depth == 8) row.assign(&img.pixels[size_t(y) * img.width], &img.pixels[size_t(y + 1) * img.width]);
            else plane_row(img, y, p, row);
            if (rle) rle::encode(out, row.data(), row.size());
            else out.insert(out.end(), row.begin(), row.end());
        }
    }
    return out;
}

bool embed_picture(const std::vector<u8>& exe, const Image& img, bool rle, std::vector<u8>& out,
                   std::string& err) {
    using namespace pic;
    // The word at 8 is the EXE header's size in 16-byte paragraphs, so 4 means 64 bytes. 0xE9 is
    // the opcode of a near jump.
    if (exe.size() < EXE_HEADER + PALETTE + PALETTE_BYTES || exe[0] != 'M' || exe[1] != 'Z' ||
        get16(exe, 8) != 4 || exe[EXE_HEADER] != 0xE9)
        return err = "not a picshow program (no 64-byte EXE header with the jump at 0000h)", false;
    // The picture data goes right behind the stack: where an earlier picture
    // began, or else at the end of the bare program.
    size_t image = exe.size() - EXE_HEADER;
    // Offsets here count from the end of the EXE header. Zero marks a program without a picture.
    size_t start = get16(exe, EXE_HEADER + DATA_OFFSET);
    if (start == 0) start = image;
    // The lower bound keeps the picture clear of the palette and the stack. A bare program must
    // also end on a multiple of 16, since its length becomes the start.
    if (start > image || start % 16 || start < PALETTE + PALETTE_BYTES + STACK_BYTES)
        return err = "the program's picture offset is damaged", false;
    if (img.width == 0 || img.height == 0) return err = "empty picture", false;
    PicHeader h{};
    std::vector<u8> data = encode_picture(img, rle, h);
    size_t total = EXE_HEADER + start + data.size();
    // DOS must load it whole below 640 KB, beside itself and a shell.
    if (total > 0x80000) return err = "picture too large: the program would exceed 512 KB", false;
    // Copies only up to start, which drops an earlier picture, so changing the picture again and
    // again does not make the file grow.
    out.assign(exe.begin(), exe.begin() + EXE_HEADER + start);
    out.insert(out.end(), data.begin(), data.end());
    h.data_offset = u16(start);
    // The order is the layout in the program: six consecutive words from DATA_OFFSET on.
    // read_embedded fetches them by their separate offsets, so both must agree.
    const u16 words[] = {h.data_offset, h.width, h.height, h.line_bytes, h.depth, h.encoding};
    for (size_t i = 0; i < 6; ++i) put16(out, EXE_HEADER + DATA_OFFSET + 2 * i, words[i]);
    std::memcpy(&out[EXE_HEADER + PALETTE], img.palette, PALETTE_BYTES);
    // The EXE header gives the bytes in the last 512-byte page, then the number of pages, rounded
    // up. A total of 1000 gives 488 and 2; 1024 gives 0 and 2, where 0 means a full last page.
    put16(out, 2, u16(total % 512));
    put16(out, 4, u16((total + 511) / 512));
    return true;
}

// Undoes embed_picture. img is filled along the way, so after a false return its contents are not
// to be used.
bool read_embedded(const std::vector<u8>& exe, Image& img, std::string& err) {
    using namespace pic;
    if (exe.size() < EXE_HEADER + PALETTE + PALETTE_BYTES || exe[0] != 'M' || exe[1] != 'Z')
        return err = "not a picshow program", false;
    size_t base = EXE_HEADER, at = base + get16(exe, base + DATA_OFFSET);
    img.width = get16(exe, base + WIDTH), img.height = get16(exe, base + HEIGHT);
    img.depth = get16(exe, base + DEPTH);
    u16 line = get16(exe, base + LINE_BYTES), enc = get16(exe, base + ENCODING);
    if (img.depth != 1 && !planar(img.depth) && img.depth != 8) return err = "unknown picture depth", false;
    std::memcpy(img.palette, &exe[base + PALETTE], PALETTE_BYTES);
    u16 planes = planar(img.depth) ? img.depth : 1;
    size_t row = img.depth == 8 ? line : (size_t(img.width) + 7) / 8;
    if (img.depth == 1) row = line;
    // Keeps r[x / 8] below inside the row. Depth 8 needs no such test, as pixels past the stored
    // line become 0.
    if (img.depth != 8 && row * 8 < img.width) return err = "picture rows shorter than its width", false;
    std::vector<u8> r;
    // The zeros matter: the planes are OR-ed into the pixels one after another.
    img.pixels.assign(size_t(img.width) * img.height, 0);
    for (u16 y = 0; y < img.height; ++y)
        for (u16 p = 0; p < planes; ++p) {
            // decode_stream appends, so the last row must go first. at moves on with each row,
            // which ties this loop to the row and plane order of encode_picture.
            r.clear();
            bool whole = enc == ENC_RLE ? decode_stream(exe, at, exe.size(), row, r)
                                        : (at <= exe.size() && exe.size() - at >= row && (r.assign(&exe[at], &exe[at] + row), at += row));
            if (!whole) return err = "picture data ends early", false;
            u8* px = &img.pixels[size_t(y) * img.width];
            for (u16 x = 0; x < img.width; ++x) {
                if (img.depth == 8) px[x] = x < row ? r[x] : 0;
                else if ((r[x / 8] >> (7 - x % 8)) & 1) px[x] |= u8(1 << p);
            }
        }
    return true;
}

std::vector<u8> write_pix(const Image& img) {
    std::vector<u8> out = {'P', 'I', 'X', '1', 0, 0, 0, 0, 0, 0};
    put16(out, 4, img.width), put16(out, 6, img.height), put16(out, 8, img.depth);
    out.insert(out.end(), img.palette, img.palette + 768);
    out.insert(out.end(), img.pixels.begin(), img.pixels.end());
    return out;
}

// When the file cannot be opened, data is untouched and errno tells picembed why. An empty file is
// a success with no bytes.
bool read_file(const std::string& path, std::vector<u8>& data) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    data.clear();
    u8 buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before the file is closed.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}
