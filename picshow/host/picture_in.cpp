// Reading PNG, GIF, BMP and JPEG through stb_image and PCX through our own
// reader, with the checks the decoder leaves out: it fills a cut JPEG, GIF or
// BMP with zeros and calls it a picture, so their structure is walked first
// (and a PNG's, so that a cut one is called cut).  Run-length BMPs, which it
// refuses, go through our own reader.
#include "picshow/host/picture_in.h"
#include <cstddef>
#include "rle/pcx.h"
#include "rle/rle.h"
#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include "picshow/host/bmp_rle.h"
#include "picshow/host/image.h"

namespace {

using u64 = uint64_t;
using s64 = int64_t;

u32 le16(const std::vector<u8>& d, size_t o) { return u32(d[o] | d[o + 1] << 8); }
u32 le32(const std::vector<u8>& d, size_t o) { return le16(d, o) | le16(d, o + 2) << 16; }
u32 be16(const std::vector<u8>& d, size_t o) { return u32(d[o] << 8 | d[o + 1]); }
u32 be32(const std::vector<u8>& d, size_t o) { return be16(d, o) << 16 | be16(d, o + 2); }

// Chunk by chunk (length, type, data, check sum) up to the end chunk, so that
// a cut file says so rather than what the inflater stumbled on.
const char* png_cut(const std::vector<u8>& d) {
    for (size_t p = 8;;) {
        if (p + 12 > d.size() || p + 12 + u64(be32(d, p)) > d.size()) return "PNG data ends early";
        bool end = !std::memcmp(&d[p + 4], "IEND", 4);
        p += 12 + size_t(be32(d, p));
        if (end) return nullptr;
    }
}

// Segment by segment up to the end mark; the coded data after each start of
// scan runs to the next marker that is neither a stuffed FF nor a restart.
const char* jpeg_cut(const std::vector<u8>& d) {
    // Starts behind the two bytes of the start mark, which sniff has already matched.
    size_t n = d.size(), p = 2;
    for (;;) {
        if (p + 2 > n) return "JPEG data ends early";
        if (d[p] != 0xFF) return "damaged JPEG: a segment does not start with a marker";
        while (p + 1 < n && d[p + 1] == 0xFF) ++p;  // fill bytes
        if (p + 2 > n) return "JPEG data ends early";
        u8 m = d[p + 1];
        p += 2;
        if (m == 0xD9) return nullptr;
        // These markers stand alone: no length follows, so reading one here would jump to a random
        // place.
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;
        // The length counts its own two bytes, so p plus length is the next marker. A length of 0
        // or 1 leaves p inside the length field, on a byte that is not FF, and the next round
        // reports damage instead of looping.
        if (p + 2 > n || p + be16(d, p) > n) return "JPEG data ends early";
        p += be16(d, p);
        if (m != 0xDA) continue;
        while (p + 1 < n && !(d[p] == 0xFF && d[p + 1] != 0 && (d[p + 1] < 0xD0 || d[p + 1] > 0xD7))) ++p;
    }
}

// Blocks up to the end of the first image (the only one shown).
const char* gif_cut(const std::vector<u8>& d) {
    // Six signature bytes and seven of the screen descriptor, whose flags at offset 10 tell
    // whether a global colour table follows.
    size_t n = d.size(), p = 13;
    // Table size in bytes, three for each of 2^(n+1) colours: flags 0x87 give 3 << 8 = 768, and a
    // clear top bit means no table.
    auto colour_table = [&](u8 flags) { return (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0u; };
    auto sub_blocks = [&] {
        for (;;) {
            if (p >= n) return false;
            u8 len = d[p++];
            if (len == 0) return true;
            // May step past the end of the file; the check at the top of the next round catches
            // that before a byte is read.
            p += len;
        }
    };
    if (n < 13) return "GIF data ends early";
    p += colour_table(d[10]);
    for (;;) {
        if (p >= n) return "GIF data ends early";
        u8 b = d[p++];
        if (b == 0x3B) return "GIF file without a picture";
        if (b == 0x21) {
            // Skips the extension's label. What it means does not matter here, since every
            // extension body is a chain of sub-blocks.
            ++p;
            if (!sub_blocks()) return "GIF data ends early";
        } else if (b == 0x2C) {
            if (p + 10 > n) return "GIF data ends early";
            // Nine descriptor bytes, the local colour table if the flags in the ninth announce
            // one, and the byte with the starting code size. The pixel sub-blocks follow.
            p += 9 + colour_table(d[p + 8]) + 1;
            return sub_blocks() ? nullptr : "GIF data ends early";
        } else {
            return "damaged GIF: unknown block";
        }
    }
}

const char* bmp_cut(const std::vector<u8>& d) {
    if (d.size() < 30) return "BMP data ends early";
    u32 offset = le32(d, 10), hsz = le32(d, 14);
    if (hsz == 12) {
        u32 stride = (le16(d, 18) * le16(d, 24) + 31) / 32 * 4;
        return u64(offset) + u64(stride) * le16(d, 20) > d.size() ? "BMP data ends early" : nullptr;
    }
    if (d.size() < 38) return "BMP data ends early";
    s32 w = s32(le32(d, 18)), h = s32(le32(d, 22));
    u32 bpp = le16(d, 28);
    if (w <= 0 || h == 0 || h == INT32_MIN) return "damaged BMP: no pixels";
    u64 stride = (u64(w) * bpp + 31) / 32 * 4;
    u64 rows = u64(h < 0 ? -s64(h) : h);
    return offset + stride * rows > d.size() ? "BMP data ends early" : nullptr;
}

// A true-colour PCX: each scan line holds a red, a green and a blue plane of
// bytes_per_line bytes, and maybe an alpha plane.  The palette forms go
// through read_pcx.
bool read_pcx_rgb(const std::vector<u8>& f, Rgb& out, std::string& err) {
    if (f.size() < sizeof(PCXheader)) return err = "PCX picture data ends early", false;
    PCXheader ph;
    std::memcpy(&ph, f.data(), sizeof ph);
    u32 planes = ph.bit_planes;
    u16 x0 = u16(ph.minx), y0 = u16(ph.miny), x1 = u16(ph.maxx), y1 = u16(ph.maxy);
    u32 w = u32(x1 - x0 + 1), h = u32(y1 - y0 + 1), bpl = u16(ph.bytes);
    if (x1 < x0 || y1 < y0) return err = "PCX picture has a negative size", false;
    if (bpl < w) return err = "PCX line too short for its width", false;
    std::vector<u8> line;
    out.width = w, out.height = h;
    out.px.resize(size_t(w) * h * 3);
    AppendBytes a{line};
    u32 at = pcx::DATA_START, n = bpl * planes;
    for (u32 y = 0; y < h; ++y) {
        // Each scan line on its own: a run past its end is cut there.
        line.clear();
        rle::Row r{s32(n), n, rle::RunEnd::Cut};
        bool whole = ph.packing_type == 1 ? rle::decode(StoredBytes{f}, at, u32(f.size()), r, a)
                                          : rle::copy(StoredBytes{f}, at, u32(f.size()), r, a);
        if (!whole) return err = "PCX picture data ends early", false;
        for (u32 x = 0; x < w; ++x)
            for (u32 c = 0; c < 3; ++c) {
                u32 v = line[c * bpl + x], alpha = planes == 4 ? line[3 * bpl + x] : 255;
                out.px[(size_t(y) * w + x) * 3 + c] = u8((v * alpha + 127) / 255);
            }
    }
    return true;
}

// The palette picture as the colours it shows.
void pcx_to_rgb(const Image& img, Rgb& out) {
    out.width = img.width, out.height = img.height;
    out.px.resize(size_t(img.width) * img.height * 3);
    // A pixel is one byte, so the highest index reaches palette bytes 765 to 767, the last of the
    // 768.
    for (size_t i = 0; i < img.pixels.size(); ++i) std::memcpy(&out.px[3 * i], &img.palette[3 * img.pixels[i]], 3);
}

// Transparency over black, mixed as picture viewers and ImageMagick mix it.
void over_black(const u8* rgba, size_t pixels, std::vector<u8>& rgb) {
    rgb.resize(pixels * 3);
    for (size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c) rgb[3 * i + c] = u8((rgba[4 * i + c] * rgba[4 * i + 3] + 127) / 255);
}

}  // namespace

Format sniff(const std::vector<u8>& d) {
    auto starts = [&](const char* s, size_t n) { return d.size() >= n && !std::memcmp(d.data(), s, n); };
    if (starts("\x89PNG\r\n\x1a\n", 8)) return Format::Png;
    if (starts("GIF87a", 6) || starts("GIF89a", 6)) return Format::Gif;
    if (starts("BM", 2) && d.size() >= 18) return Format::Bmp;
    if (starts("\xFF\xD8\xFF", 3)) return Format::Jpeg;
    // Maker byte, a version the format knows, run-length coding or none.
    if (d.size() >= 128 && d[0] == 0x0A && (d[1] <= 5 && d[1] != 1) && d[2] <= 1) return Format::Pcx;
    return Format::Unknown;
}

const char* format_name(Format f) {
    // Indexed by the enum's value, so the order must stay that of Format.
    constexpr const char* names[] = {"unknown", "PNG", "GIF", "BMP", "JPEG", "PCX"};
    return names[int(f)];
}

bool read_picture(const std::vector<u8>& file, Rgb& out, std::string& err) {
    Format f = sniff(file);
    if (f == Format::Unknown) return err = "unknown picture format (PNG, GIF, BMP, JPEG or PCX expected)", false;
    if (file.size() > MAX_FILE) return err = "file too large (at most 256 MB)", false;
    auto too_large = [&](u64 w, u64 h) {
        if (w <= MAX_SIDE && h <= MAX_SIDE && w * h <= MAX_PIXELS) return false;
        err = "picture too large: " + std::to_string(w) + "x" + std::to_string(h) +
              " pixels (at most 16384 a side and 64 million in all)";
        return true;
    };
    // (A negative size is left to the PCX readers to report.)
    auto span = [&](size_t lo, size_t hi) { return le16(file, hi) >= le16(file, lo) ? le16(file, hi) - le16(file, lo) + 1u : 0u; };
    if (f == Format::Pcx && too_large(span(4, 8), span(6, 10))) return false;
    auto field = [&](size_t at) { return file[at]; };
    if (f == Format::Pcx && field(offsetof(PCXheader, bits_per_pixel)) == 8 &&
        (field(offsetof(PCXheader, bit_planes)) == 3 || field(offsetof(PCXheader, bit_planes)) == 4))
        return read_pcx_rgb(file, out, err);
    if (f == Format::Pcx) {
        Image img;
        if (!read_pcx(file, img, err)) return false;
        pcx_to_rgb(img, out);
        return true;
    }
    if (f == Format::Bmp && rle_bmp(file)) {
        u32 w, h;
        return rle_bmp_size(file, w, h, err) && !too_large(w, h) && read_rle_bmp(file, out, err);
    }
    const char* cut = f == Format::Jpeg ? jpeg_cut(file) : f == Format::Gif ? gif_cut(file)
                    : f == Format::Bmp ? bmp_cut(file) : png_cut(file);
    if (cut) return err = cut, false;
    int w, h, n;
    if (file.size() > INT32_MAX || !stbi_info_from_memory(file.data(), int(file.size()), &w, &h, &n))
        return err = std::string("damaged ") + format_name(f) + ": " + stbi_failure_reason(), false;
    // The header's height of a BMP stored top row first is negative.
    if (f == Format::Bmp && h < 0 && h != INT32_MIN) h = -h;
    if (w <= 0 || h <= 0) return err = std::string("damaged ") + format_name(f) + ": no pixels", false;
    if (too_large(u64(w), u64(h))) return false;
    std::unique_ptr<u8, void (*)(void*)> rgba(stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &n, 4),
                                               stbi_image_free);
    if (!rgba) return err = std::string("damaged ") + format_name(f) + ": " + stbi_failure_reason(), false;
    out.width = u32(w), out.height = u32(h);
    over_black(rgba.get(), size_t(w) * h, out.px);
    return true;
}

bool read_picture_file(const std::string& path, std::vector<u8>& data, std::string& err) {
    struct stat st;
    // Only a regular file has a size to trust here. Pipes and failed lookups go on to read_file,
    // and read_picture checks the length again once the data is in memory.
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && u64(st.st_size) > MAX_FILE)
        return err = "file too large (at most 256 MB)", false;
    // Relies on read_file leaving errno as the failed call set it.
    if (!read_file(path, data)) return err = std::strerror(errno), false;
    return true;
}

Rgb fit_picture(const Rgb& in, u32 width, u32 height, Fit fit) {
    // Taken before the shape is considered, so a 320x200 picture is not squeezed to 4:3.
    if (in.width == width && in.height == height) return in;
    Rgb out;
    out.width = width, out.height = height;
    // Zeros are black, which makes the bars around a picture that does not fill the screen.
    out.px.assign(size_t(width) * height * 3, 0);
    // In screen units, a 4:3 screen is 4 wide and 3 high; the picture's own
    // pixels are square.
    double aspect = double(in.width) / in.height, screen = 4.0 / 3.0;
    bool wider = aspect > screen;
    const u8* src = in.px.data();
    u32 sw = in.width, sh = in.height, sx = 0, sy = 0;  // the part of the picture used
    u32 dw = width, dh = height;                         // and where it goes
    if (fit == Fit::Fill) {
        // Cuts the sides or, below, top and bottom: 1600x900 keeps the middle 1200 columns from sx
        // = 200. The lower bound of 1 keeps extreme shapes from rounding to nothing.
        if (wider) sw = std::max<u32>(1, u32(std::lround(in.height * screen))), sx = (in.width - sw) / 2;
        else sh = std::max<u32>(1, u32(std::lround(in.width / screen))), sy = (in.height - sh) / 2;
    } else {
        // Shrinks the target instead: 1600x900 on 320x200 becomes 320x150, and a square picture
        // 240x200.
        if (wider) dh = std::max<u32>(1, u32(std::lround(height * screen / aspect)));
        else dw = std::max<u32>(1, u32(std::lround(width * aspect / screen)));
    }
    std::vector<u8> part(size_t(dw) * dh * 3);
    // Moves to the first pixel used; the row step passed to the resizer stays that of the whole
    // picture, so the cut columns are skipped.
    src += (size_t(sy) * in.width + sx) * 3;
    stbir_resize_uint8_srgb(src, int(sw), int(sh), int(in.width * 3), part.data(), int(dw), int(dh), int(dw * 3), 3,
                            STBIR_ALPHA_CHANNEL_NONE, 0);
    // Centres the result: a height of 150 in 200 starts at row 25. An odd remainder leaves the
    // extra line at the right or bottom.
    u32 ox = (width - dw) / 2, oy = (height - dh) / 2;
    for (u32 y = 0; y < dh; ++y)
        std::memcpy(&out.px[((size_t(oy) + y) * width + ox) * 3], &part[size_t(y) * dw * 3], size_t(dw) * 3);
    return out;
}
