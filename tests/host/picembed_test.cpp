// The picture tools on the host: PCX files against ImageMagick as a peer, the
// program's row coding, and the embedding into a built program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "picshow/host/image.h"
#include "tests/host/picshow_fakes.h"

int picembed(int argc, char** argv);
// The PCX form names its program; this build carries none.
bool bare_program(std::vector<u8>&) { return false; }

namespace {

std::string tmp(const std::string& name) {
    static std::string dir = [] {
        char t[] = "/tmp/picembed_test.XXXXXX";
        return std::string(mkdtemp(t));
    }();
    return dir + "/" + name;
}

// ImageMagick itself, not a stand-in that may come first on PATH.
const char* magick() {
    for (const char* p : {"/usr/bin/convert-im6.q16", "/usr/bin/convert"})
        if (access(p, X_OK) == 0) return p;
    return nullptr;
}
bool run(const std::string& cmd) { return std::system((cmd + " 2>/dev/null").c_str()) == 0; }

// What ImageMagick shows for a file: 8-bit RGB of every pixel.
std::vector<u8> magick_rgb(const std::string& file) {
    std::vector<u8> rgb;
    std::string out = tmp("peer.rgb");
    if (run(std::string(magick()) + " " + file + " -depth 8 rgb:" + out)) read_file(out, rgb);
    return rgb;
}
// How ImageMagick shows our picture.  It takes a set bit of a black-and-white
// PCX as black whatever the header palette says; the header palette (white
// for 1, as the program lights a set bit) is what we follow.
std::vector<u8> shown(const Image& img) {
    std::vector<u8> rgb;
    for (u8 c : img.pixels) {
        if (img.depth == 1) rgb.insert(rgb.end(), 3, c ? 0 : 255);
        else rgb.insert(rgb.end(), img.palette + 3 * c, img.palette + 3 * c + 3);
    }
    return rgb;
}

Image sample(u16 w, u16 h, u16 depth) {
    Image img;
    img.width = w, img.height = h, img.depth = depth;
    u16 colours = depth == 8 ? 256 : u16(1 << depth);
    for (u16 i = 0; i < colours; ++i)
        img.palette[3 * i] = u8(i * 37), img.palette[3 * i + 1] = u8(255 - i * 11), img.palette[3 * i + 2] = u8(i * 5);
    img.pixels.resize(size_t(w) * h);
    for (u16 y = 0; y < h; ++y)
        for (u16 x = 0; x < w; ++x) img.at(x, y) = u8(((x / 3) ^ (y * 7) ^ (x > w / 2 ? 0xC5 : 0)) % colours);
    return img;
}

// ---- PCX against the peer ----------------------------------------------

TEST(Pcx, ReadsWhatImageMagickWrites) {
    if (!magick()) GTEST_SKIP() << "ImageMagick not installed";
    const std::string M = magick();
    struct {
        const char* make;
        u16 depth;
    } cases[] = {
        {" -size 61x9 gradient:red-blue -colors 200 PNG8:", 8},   // odd width: padded lines
        {" -size 64x8 xc:white -fill black -draw 'rectangle 0,0 30,3' -type Bilevel PNG8:", 1},
    };
    for (auto& c : cases) {
        std::string png = tmp("in.png"), pcx = tmp("in.pcx");
        ASSERT_TRUE(run(M + c.make + png) && run(M + " " + png + " " + pcx)) << c.make;
        std::vector<u8> f;
        ASSERT_TRUE(read_file(pcx, f));
        Image img;
        std::string err;
        ASSERT_TRUE(read_pcx(f, img, err)) << err;
        EXPECT_EQ(img.depth, c.depth);
        EXPECT_EQ(shown(img), magick_rgb(pcx)) << c.make;
    }
}

TEST(Pcx, ImageMagickReadsWhatWeWrite) {
    if (!magick()) GTEST_SKIP() << "ImageMagick not installed";
    for (u16 depth : {1, 2, 3, 4, 8}) {
        Image img = sample(37, 5, depth);
        std::string pcx = tmp("ours.pcx");
        ASSERT_TRUE(write_file_atomic(pcx, write_pcx(img)));
        EXPECT_EQ(magick_rgb(pcx), shown(img)) << "depth " << depth;
        Image back;
        std::string err;
        ASSERT_TRUE(read_pcx(write_pcx(img), back, err)) << err;
        EXPECT_EQ(back.pixels, img.pixels);
        EXPECT_EQ(back.depth, depth);
    }
}

TEST(Pcx, DamagedOrUnsupportedFilesAreRefused) {
    std::vector<u8> good = write_pcx(sample(16, 4, 8));
    struct {
        std::vector<u8> file;
        const char* message;
    } cases[] = {
        {{}, "not a PCX file"},
        {std::vector<u8>(good.begin(), good.begin() + 200), "256-colour PCX without its palette"},
        {[&] { auto f = good; f[65] = 3; return f; }(), "unsupported PCX: 8 bits a pixel in 3 planes"},
        {[&] { auto f = good; f[8] = 0, f[9] = 0xF0; return f; }(), "PCX picture too large"},
        {[&] { auto f = good; f[66] = 2, f[67] = 0; return f; }(), "PCX line too short for its width"},
        {[&] { auto f = good; f.erase(f.begin() + 140, f.end() - 769); return f; }(), "PCX picture data ends early"},
    };
    for (auto& c : cases) {
        Image img;
        std::string err;
        EXPECT_FALSE(read_pcx(c.file, img, err));
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

// ---- the program's rows --------------------------------------------------

// Splits coded data into rows the way the program reads it: no run may cross a
// row end, and the decoded rows are the picture's.
TEST(Encode, RunsNeverCrossARowEnd) {
    for (u16 depth : {1, 4, 8}) {
        Image img = sample(130, 7, depth);
        for (size_t i = 0; i < img.pixels.size(); ++i)
            if (i % 130 > 60) img.pixels[i] = u8(depth == 8 ? 0xC7 : 1);  // long runs to the row end
        PicHeader h{};
        std::vector<u8> data = encode_picture(img, true, h);
        u16 row = planar(depth) ? u16((130 + 7) / 8) : h.line_bytes;
        u16 rows = u16(7 * (planar(depth) ? depth : 1));
        size_t p = 0;
        for (u16 r = 0; r < rows; ++r) {
            u32 n = 0;
            while (n < row) {
                u8 b = data.at(p++);
                u32 len = b >= 0xC0 ? (b & 0x3F) : 1;
                if (b >= 0xC0) ++p;
                ASSERT_GE(len, 1u);
                n += len;
                ASSERT_LE(n, row) << "a run crosses the end of row " << r;
            }
        }
        EXPECT_EQ(p, data.size());
        // And the row loop gives back the pixels (256 colours: one byte each).
        if (depth == 8) {
            std::vector<u16> table(7);
            build_plain_rows(table.data(), 7, 130, Rows::Linear);
            FakeVideo v(130 * 7, false);
            BufSrc src{data.data(), data.size()};
            ScreenOut<FakeVideo> out{v, table.data(), false};
            draw_rows(h, DrawGeom{7, 130}, src, out);
            EXPECT_EQ(v.mem, img.pixels);
        }
    }
}

TEST(Encode, HeaderWords) {
    PicHeader h{};
    encode_picture(sample(100, 3, 4), true, h);
    EXPECT_EQ(h.width, 100);
    EXPECT_EQ(h.height, 3);
    EXPECT_EQ(h.depth, 4);
    EXPECT_EQ(h.line_bytes, 13);
    EXPECT_EQ(h.encoding, 2);
    encode_picture(sample(100, 3, 8), false, h);
    EXPECT_EQ(h.line_bytes, 100);
    EXPECT_EQ(h.encoding, 0);
}

// ---- embedding -----------------------------------------------------------

// A bare program as the linker lays it out: header, jump, zeros to its end.
std::vector<u8> bare(size_t image) {
    std::vector<u8> exe(64 + image, 0);
    exe[0] = 'M', exe[1] = 'Z', exe[8] = 4;
    exe[2] = u8((64 + image) % 512), exe[4] = u8((64 + image + 511) / 512);
    exe[64] = 0xE9;
    return exe;
}
u16 w16(const std::vector<u8>& d, size_t o) { return u16(d[o] | d[o + 1] << 8); }

TEST(Embed, FillsTheHeaderPaletteDataAndSizes) {
    Image img = sample(640, 480, 8);
    std::vector<u8> exe = bare(0x29A0), out;
    std::string err;
    ASSERT_TRUE(embed_picture(exe, img, true, out, err)) << err;
    EXPECT_EQ(w16(out, 64 + 0x09), 0x29A0);
    EXPECT_EQ(w16(out, 64 + 0x0B), 640);
    EXPECT_EQ(w16(out, 64 + 0x0D), 480);
    EXPECT_EQ(w16(out, 64 + 0x0F), 640);
    EXPECT_EQ(w16(out, 64 + 0x11), 8);
    EXPECT_EQ(w16(out, 64 + 0x13), 2);
    EXPECT_EQ(0, std::memcmp(&out[64 + 0x36], img.palette, 768));
    PicHeader h{};
    std::vector<u8> data = encode_picture(img, true, h);
    ASSERT_EQ(out.size(), 64 + 0x29A0 + data.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin() + 64 + 0x29A0));
    // The EXE header's size: pages of 512 and the bytes in the last one.
    size_t pages = w16(out, 4), last = w16(out, 2);
    EXPECT_EQ((pages - (last ? 1 : 0)) * 512 + last, out.size());

    // A second picture replaces the first, at the same place.
    std::vector<u8> again;
    ASSERT_TRUE(embed_picture(out, sample(20, 10, 1), false, again, err)) << err;
    EXPECT_EQ(w16(again, 64 + 0x09), 0x29A0);
    EXPECT_EQ(again.size(), 64 + 0x29A0 + 3u * 10);
    EXPECT_EQ(w16(again, 64 + 0x11), 1);
}

TEST(Embed, RefusesWhatIsNoPicshowProgram) {
    Image img = sample(8, 8, 8);
    std::vector<u8> out;
    std::string err;
    std::vector<u8> notexe(2000, 0);
    EXPECT_FALSE(embed_picture(notexe, img, true, out, err));
    EXPECT_NE(err.find("not a picshow program"), std::string::npos);
    std::vector<u8> damaged = bare(0x1000);
    damaged[64 + 9] = 0x05;  // an offset inside the palette
    EXPECT_FALSE(embed_picture(damaged, img, true, out, err));
    EXPECT_NE(err.find("damaged"), std::string::npos);
    Image huge = sample(640, 480, 8);
    for (auto& p : huge.pixels) p = u8(&p - huge.pixels.data());  // no runs: ~300 KB
    huge.height = 480;
    std::vector<u8> big;
    Image twice = huge;
    twice.height = 960;
    twice.pixels.insert(twice.pixels.end(), huge.pixels.begin(), huge.pixels.end());
    EXPECT_FALSE(embed_picture(bare(0x1000), twice, false, big, err));
    EXPECT_NE(err.find("too large"), std::string::npos);
}

TEST(Embed, ToolWritesNothingOnBadInput) {
    std::string exe = tmp("bare.exe"), pcx = tmp("bad.pcx"), out = tmp("out.exe");
    ASSERT_TRUE(write_file_atomic(exe, bare(0x1000)));
    std::vector<u8> bad = write_pcx(sample(16, 4, 8));
    bad.resize(150);
    ASSERT_TRUE(write_file_atomic(pcx, bad));
    const char* argv[] = {"picembed", exe.c_str(), pcx.c_str(), out.c_str(), nullptr};
    EXPECT_EQ(picembed(4, const_cast<char**>(argv)), 1);
    struct stat st;
    EXPECT_NE(stat(out.c_str(), &st), 0);
    EXPECT_NE(stat((out + ".tmp").c_str(), &st), 0);
    // And a good picture is written whole.
    ASSERT_TRUE(write_file_atomic(pcx, write_pcx(sample(16, 4, 8))));
    EXPECT_EQ(picembed(4, const_cast<char**>(argv)), 0);
    EXPECT_EQ(stat(out.c_str(), &st), 0);
}

}  // namespace
