// A user's picture on its way into the programs: each format read as
// ImageMagick (the peer) reads it, damaged files refused, the fit to the
// screen, the reduction's palettes, and the two tools' outputs and errors.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <functional>
#include <thread>
#include "picshow/host/image.h"
#include "picshow/host/reduce.h"
#include "picshow/host/samples.h"

// Test pictures are made by ImageMagick from generated samples or built by hand, go through our
// readers, the fit and the reduction, and are then compared with what ImageMagick decodes or with
// known colours. The two tools are called as functions inside the test process, with stderr
// diverted to a file, so their exit codes and messages can be checked like return values. The
// files go into one temporary directory where names are reused, so a helper's output has to be
// read before the next call with the same name. Tests that need ImageMagick skip themselves when
// it is absent; the others run anywhere.
int picembed(int argc, char** argv);
int mkpcx(int argc, char** argv);

// A bare program as the linker lays it out: header, jump, zeros to its end.
bool bare_program(std::vector<u8>& exe) {
    // The header fields must agree with the size. The file is 64 + 4096 = 4160 bytes, so the last
    // 512-byte page holds 4160 % 512 = 64 bytes and the page count, rounded up, is 9: eight full
    // pages and those 64 bytes. exe[8] counts the header in 16-byte paragraphs, 4 * 16 = 64, which
    // is why the jump opcode sits at offset 64.
    size_t image = 0x1000;
    exe.assign(64 + image, 0);
    exe[0] = 'M', exe[1] = 'Z', exe[8] = 4;
    exe[2] = u8((64 + image) % 512), exe[4] = u8((64 + image + 511) / 512);
    exe[64] = 0xE9;
    return true;
}

namespace {

// The directory is made on the first call and kept in a static, so later calls in this process
// share it and the same name gives the same path.
std::string tmp(const std::string& name) {
    static std::string dir = [] {
        // mkdtemp writes the final name over the X's, so it needs a writable array and not a
        // string literal.
        char t[] = "/tmp/picture_test.XXXXXX";
        return std::string(mkdtemp(t));
    }();
    return dir + "/" + name;
}

// ImageMagick itself, not a stand-in that may come first on PATH.
std::string magick() {
    for (const char* p : {"/usr/bin/convert-im6.q16", "/usr/bin/convert"})
        if (access(p, X_OK) == 0) return p;
    // An empty result is the sign on which the tests skip.
    return "";
}
// True only for exit status 0. The redirection hides ImageMagick's warnings, so a failure is
// visible only in the result.
bool run(const std::string& cmd) { return std::system((cmd + " 2>/dev/null").c_str()) == 0; }
bool exists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

// ASSERT_TRUE leaves this function alone, not the calling test; the test goes on with the failure
// recorded.
void write_ppm(const std::string& path, const Rgb& img) {
    std::string head = "P6 " + std::to_string(img.width) + " " + std::to_string(img.height) + " 255\n";
    std::vector<u8> f(head.begin(), head.end());
    f.insert(f.end(), img.px.begin(), img.px.end());
    ASSERT_TRUE(write_file_atomic(path, f));
}

// The first frame as ImageMagick shows it, transparency on black.
std::vector<u8> peer_rgb(const std::string& file) {
    // Stays empty if the command fails, so callers compare sizes or whole contents and never
    // mistake a failed run for a match. The quotes around the name keep the shell from reading [0]
    // as a pattern.
    std::vector<u8> rgb;
    std::string out = tmp("peer.rgb");
    if (run(magick() + " '" + file + "[0]' -background black -alpha remove -depth 8 rgb:" + out)) read_file(out, rgb);
    return rgb;
}

std::vector<u8> bytes(const std::string& path) {
    std::vector<u8> d;
    read_file(path, d);
    return d;
}

// A file that ImageMagick makes from our photo-like picture.
std::vector<u8> made(const std::string& args, const std::string& out, u32 w = 61, u32 h = 37) {
    // The source is a PPM because it is a text header and raw bytes, written without any of the
    // code under test that reads pictures.
    std::string src = tmp("src.ppm");
    write_ppm(src, sample_photo(w, h));
    EXPECT_TRUE(run(magick() + " " + src + " " + args + " " + out)) << args;
    // The output name may carry a format prefix, as in "PNG8:/tmp/...", which is not part of the
    // path. Without a prefix find gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    return bytes(out.substr(out.find(':') + 1));
}

// ---- reading, against the peer ---------------------------------------------

TEST(ReadPicture, EachFormatAsImageMagickReadsIt) {
    if (magick().empty()) GTEST_SKIP() << "ImageMagick not installed";
    struct {
        const char* args;
        const char* out;
        int tolerance;  // JPEG decoders may differ by a few levels
    } cases[] = {
        {"", "PNG24:", 0},
        {"-alpha set -channel A -fx 'i>30?1:0' +channel", "PNG32:", 0},  // transparent on black
        {"-colorspace gray -depth 16", "PNG:", 1},                         // 16 bits, rounded to 8
        {"-interlace PNG -colors 50", "PNG8:", 0},                         // palette, interlaced
        {"-colors 64", "GIF:", 0},
        {"", "BMP3:", 0},
        {"-colors 16 -type Palette", "BMP3:", 0},
        {"-monochrome", "BMP3:", 0},
        {"-colors 200 -compress RLE", "BMP3:", 0},  // 8-bit run-length rows
        {"-quality 92 -sampling-factor 1x1", "JPG:", 3},
        {"-quality 80 -interlace JPEG", "JPG:", 3},  // progressive, 4:2:0
        {"-colors 200", "PCX:", 0},
        {"", "PCX:", 0},  // true colour: three planes of bytes
        {"-alpha set -channel A -fx 'i>30?1:0' +channel", "PCX:", 0},  // and a fourth of alpha
    };
    for (auto& c : cases) {
        std::string out = std::string(c.out) + tmp("in.pic");
        std::vector<u8> file = made(c.args, out);
        Rgb rgb;
        std::string err;
        ASSERT_TRUE(read_picture(file, rgb, err)) << c.out << c.args << ": " << err;
        EXPECT_EQ(rgb.width, 61u);
        EXPECT_EQ(rgb.height, 37u);
        std::vector<u8> want = peer_rgb(tmp("in.pic"));
        ASSERT_EQ(want.size(), rgb.px.size()) << c.out << c.args;
        int worst = 0;
        for (size_t i = 0; i < want.size(); ++i) worst = std::max(worst, std::abs(want[i] - rgb.px[i]));
        EXPECT_LE(worst, c.tolerance) << c.out << c.args;
    }
}

void put32(std::vector<u8>& f, size_t at, u32 v) {
    for (int i = 0; i < 4; ++i) f.at(at + i) = u8(v >> 8 * i);
}
u32 get32(const std::vector<u8>& f, size_t at) { return u32(f[at] | f[at + 1] << 8 | f[at + 2] << 16 | f[at + 3] << 24); }

// A 7x4 BMP of run-length rows (5 colours) as a writer may lay them out.
std::vector<u8> rle_bmp(u32 bits, const std::vector<u8>& rows) {
    const u8 colours[][3] = {{10, 20, 30}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {200, 200, 0}};
    std::vector<u8> f(54, 0);
    f[0] = 'B', f[1] = 'M';
    put32(f, 14, 40), put32(f, 18, 7), put32(f, 22, 4);
    f[26] = 1, f[28] = u8(bits), f[30] = bits == 8 ? 1 : 2;
    put32(f, 46, 5);
    for (auto& c : colours) f.insert(f.end(), {c[2], c[1], c[0], 0});
    put32(f, 10, u32(f.size()));
    f.insert(f.end(), rows.begin(), rows.end());
    put32(f, 2, u32(f.size()));
    return f;
}

// The bottom-up rows of a BMP the other way up, as top-down writers store them.
std::vector<u8> top_down(std::vector<u8> f) {
    u32 offset = get32(f, 10), w = get32(f, 18), h = get32(f, 22), stride = (w * (f[28] | f[29] << 8) + 31) / 32 * 4;
    std::vector<u8> rows(f.begin() + offset, f.begin() + offset + stride * h);
    for (u32 y = 0; y < h; ++y) std::copy_n(&rows[size_t(h - 1 - y) * stride], stride, &f[offset + size_t(y) * stride]);
    put32(f, 22, u32(-s32(h)));
    return f;
}

// The BMP forms the decoder library leaves to us, read as the peer reads them.
TEST(ReadPicture, TopDownAndRunLengthBmpAsImageMagickReadsThem) {
    if (magick().empty()) GTEST_SKIP() << "ImageMagick not installed";
    struct {
        const char* what;
        std::vector<u8> file;
    } cases[] = {
        {"top-down, 24 bits", top_down(made("", "BMP3:" + tmp("a.bmp")))},
        {"top-down, 16 colours", top_down(made("-colors 16 -type Palette", "BMP3:" + tmp("a.bmp")))},
        // Runs, rows of pixels as they are (an odd count: padded), a row ended
        // early, a jump, a run past the row's end, the end mark.
        {"4-bit run-length", rle_bmp(4, {4, 0x12, 0, 3, 0x34, 0x10, 0, 0, 3, 0x21, 0, 2, 2, 1, 3, 0x44, 0, 0,
                                         0, 4, 0x12, 0x34, 3, 0x40, 0, 1})},
        {"8-bit run-length", rle_bmp(8, {4, 1, 0, 3, 2, 3, 4, 0, 0, 0, 0, 2, 1, 1, 2, 4, 0, 0, 7, 3, 0, 1})},
    };
    for (auto& c : cases) {
        std::string path = tmp("case.bmp");
        ASSERT_TRUE(write_file_atomic(path, c.file));
        Rgb rgb;
        std::string err;
        ASSERT_TRUE(read_picture(c.file, rgb, err)) << c.what << ": " << err;
        std::vector<u8> want = peer_rgb(path);
        ASSERT_FALSE(want.empty()) << c.what << ": ImageMagick does not read it";
        EXPECT_EQ(rgb.px, want) << c.what;
    }
}

std::vector<u8> sixteen_colour_pcx() {
    Image img;
    img.width = 40, img.height = 30, img.depth = 4;
    // 7 and 16 have no common factor, so the values run 0, 7, 14, 5, 12 and so on through all
    // sixteen colours, and no two neighbours in the sequence are equal.
    for (int i = 0; i < 1200; ++i) img.pixels.push_back(u8((i * 7) % 16));
    return write_pcx(img);
}

// Cut, damaged, unknown, too large: refused with a reason on one line.
TEST(ReadPicture, BadFilesAreRefused) {
    if (magick().empty()) GTEST_SKIP() << "ImageMagick not installed";
    auto cut = [](std::vector<u8> f, size_t keep) { f.resize(keep); return f; };
    std::vector<u8> png = made("", tmp("a.png")), jpg = made("", tmp("a.jpg")), gif = made("", tmp("a.gif")),
                    bmp = made("", "BMP3:" + tmp("a.bmp")), pcx = made("-colors 100", tmp("a.pcx")),
                    pcx4 = sixteen_colour_pcx(), pcx24 = made("", tmp("c.pcx")),
                    rle8 = made("-colors 200 -compress RLE", "BMP3:" + tmp("rle.bmp"));
    std::vector<u8> broken = png;
    size_t idat = std::string(png.begin(), png.end()).find("IDAT");
    broken.at(idat + 4) ^= 0x0F;  // the compressed data's header
    // Headers that claim more pixels than we read (the decoder looks no further).
    auto sized = [](std::vector<u8> f, size_t at, u32 w, u32 h, bool big_endian) {
        for (int i = 0; i < (big_endian ? 4 : 2); ++i) {
            int shift = big_endian ? 24 - 8 * i : 8 * i;
            f.at(at + i) = u8(w >> shift), f.at(at + (big_endian ? 4 : 2) + i) = u8(h >> shift);
        }
        return f;
    };
    struct {
        const char* what;
        std::vector<u8> file;
        const char* message;
    } cases[] = {
        {"empty", {}, "unknown picture format (PNG, GIF, BMP, JPEG or PCX expected)"},
        {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, "unknown picture format"},
        {"PNG cut in its data", cut(png, png.size() / 2), "PNG data ends early"},
        {"PNG without its end", cut(png, png.size() - 12), "PNG data ends early"},
        {"PNG damaged", broken, "damaged PNG"},
        {"JPEG cut", cut(jpg, jpg.size() - 100), "JPEG data ends early"},
        {"JPEG without its end mark", cut(jpg, jpg.size() - 2), "JPEG data ends early"},
        {"GIF cut", cut(gif, gif.size() - 40), "GIF data ends early"},
        {"BMP cut", cut(bmp, bmp.size() - 10), "BMP data ends early"},
        {"PCX cut", cut(pcx4, pcx4.size() - 100), "PCX picture data ends early"},
        {"256-colour PCX cut", cut(pcx, pcx.size() - 100), "256-colour PCX without its palette"},
        {"true-colour PCX cut", cut(pcx24, pcx24.size() - 100), "PCX picture data ends early"},
        {"too wide", sized(png, 16, 17000, 10, true), "picture too large: 17000x10 pixels"},
        {"too many pixels", sized(gif, 6, 9000, 8000, false), "picture too large: 9000x8000 pixels"},
        {"PCX too large", sized(pcx, 8, 19999, 9999, false), "picture too large: 20000x10000 pixels"},
        {"run-length BMP cut", cut(rle8, rle8.size() - 30), "BMP data ends early"},
        {"run-length BMP of 24 bits", [&] { auto f = rle8; f[28] = 24; return f; }(), "damaged BMP: run-length coding of 24 bits"},
        {"run-length BMP too large", sized(rle8, 18, 20000, 0, false), "picture too large: 20000x"},
    };
    for (auto& c : cases) {
        Rgb rgb;
        std::string err;
        EXPECT_FALSE(read_picture(c.file, rgb, err)) << c.what;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(err.find('\n'), std::string::npos) << c.what;
    }
}

// ---- the fit to the screen -------------------------------------------------

Rgb halves(u32 w, u32 h) {  // left half red, right half blue
    Rgb img;
    img.width = w, img.height = h;
    for (u32 y = 0; y < h; ++y)
        for (u32 x = 0; x < w; ++x) {
            // For an odd width the division rounds down and the middle column is blue.
            bool left = x < w / 2;
            img.px.insert(img.px.end(), {u8(left ? 255 : 0), 0, u8(left ? 0 : 255)});
        }
    return img;
}
// Points at the three bytes of a pixel inside the picture's own buffer: the picture must outlive
// the pointer, and x and y must be within it, as nothing is checked here.
const u8* px(const Rgb& img, u32 x, u32 y) { return &img.px[(size_t(y) * img.width + x) * 3]; }
bool black(const u8* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }
// Red and blue leave a few levels for scaling to round or blend; green must be exactly 0, since no
// source pixel has any.
bool red(const u8* p) { return p[0] > 250 && p[1] == 0 && p[2] < 5; }
bool blue(const u8* p) { return p[0] < 5 && p[1] == 0 && p[2] > 250; }

TEST(FitPicture, FitKeepsProportionsOnBlackAndFillCrops) {
    // 2:1 on a 4:3 screen: 640x320 in the middle, black above and below.
    Rgb wide = fit_picture(halves(200, 100), 640, 480, Fit::Fit);
    ASSERT_EQ(wide.px.size(), 640u * 480 * 3);
    // The bands are (480 - 320) / 2 = 80 rows each, so the picture takes rows 80 to 399. Rows 79
    // and 400 are the nearest black ones, and the next line checks rows 80 and 399 themselves.
    EXPECT_TRUE(black(px(wide, 10, 79)) && black(px(wide, 630, 400)));
    EXPECT_TRUE(red(px(wide, 0, 80)) && red(px(wide, 300, 399)) && blue(px(wide, 639, 240)));
    // Filled: the middle 4:3 of it, so red and blue still meet in the middle.
    Rgb filled = fit_picture(halves(200, 100), 640, 480, Fit::Fill);
    // Scaled to 960x480, with 160 columns lost on each side; the seam stays at column 320, so
    // column 300 is still red.
    EXPECT_TRUE(red(px(filled, 0, 0)) && red(px(filled, 300, 479)) && blue(px(filled, 639, 0)));
    // 1:2 fits as a 240-pixel column.
    Rgb tall = fit_picture(halves(100, 200), 640, 480, Fit::Fit);
    // The column starts at (640 - 240) / 2 = 200 and ends at 439, so 199 and 440 must be black.
    EXPECT_TRUE(black(px(tall, 199, 240)) && red(px(tall, 200, 240)) && blue(px(tall, 439, 0)));
    EXPECT_TRUE(black(px(tall, 440, 240)));
    // The 320x200 screen shows as 4:3 too: a 4:3 picture fills it whole.
    Rgb mode13 = fit_picture(halves(400, 300), 320, 200, Fit::Fit);
    // If pixels were taken as square, 400x300 would shrink to about 267x200 and leave black
    // columns at both sides, and these two corners would fail.
    EXPECT_TRUE(red(px(mode13, 0, 0)) && blue(px(mode13, 319, 199)));
    // A picture of the screen's size is taken as it is, pixel for pixel.
    Rgb same = sample_edges(320, 200);
    // This goes before the 4:3 rule, under which a 320x200 picture would be squeezed to about 167
    // rows.
    EXPECT_EQ(fit_picture(same, 320, 200, Fit::Fit).px, same.px);
}

// ---- the reduction ---------------------------------------------------------

// Mean difference of 8x8 block averages: how far the reduction is from the
// picture once the eye has merged its dither.
double block_error(const Rgb& a, const Image& b) {
    // Both blocks are summed before the difference is taken, so opposite errors inside a block
    // cancel. A block half 0 and half 255 averages 127.5 and is only 0.5 away from an even grey of
    // 128. Pixels beyond the last full block are ignored; the pictures must be of the same size
    // and hold at least one block.
    double total = 0;
    int blocks = 0;
    for (u32 by = 0; by + 8 <= a.height; by += 8)
        for (u32 bx = 0; bx + 8 <= a.width; bx += 8, ++blocks)
            for (int c = 0; c < 3; ++c) {
                double sa = 0, sb = 0;
                for (u32 y = by; y < by + 8; ++y)
                    for (u32 x = bx; x < bx + 8; ++x) {
                        sa += px(a, x, y)[c];
                        sb += b.palette[3 * b.pixels[size_t(y) * b.width + x] + c];
                    }
                total += std::fabs(sa - sb) / 64;
            }
    return total / blocks / 3;
}

TEST(ReducePicture, PalettesAreWhatTheHardwareShows) {
    Rgb photo = sample_photo(160, 120);
    struct {
        int colours;
        bool ega;
        u16 depth;
        double max_error;
    } cases[] = {{256, false, 8, 1.5}, {16, false, 4, 4}, {16, true, 4, 6}, {2, false, 1, 35}};
    // The allowed error grows as the palette shrinks. It is by far the largest for two colours,
    // because black and white can match brightness but not hue, however well they are dithered.
    for (auto& c : cases) {
        Image img;
        std::string err;
        ASSERT_TRUE(reduce_picture(photo, c.colours, c.ega, img, err)) << err;
        EXPECT_EQ(img.depth, c.depth);
        ASSERT_EQ(img.pixels.size(), 160u * 120);
        // Checked before block_error, which uses these numbers to index the palette.
        for (u8 p : img.pixels) ASSERT_LT(p, c.colours);
        for (int i = 0; i < 3 * c.colours; ++i) {
            u8 v = img.palette[i];
            EXPECT_EQ(v, dac6(v)) << "entry " << i / 3 << " is not a DAC value";
            // Two bits a channel give four levels 85 apart. They also pass the check above: 85 is
            // level 21 of the 63 that six bits allow.
            if (c.ega) EXPECT_TRUE(v == 0 || v == 85 || v == 170 || v == 255) << "entry " << i / 3;
        }
        // Black must be entry 0 and white entry 1. The length is given because the expected bytes
        // begin with zeros.
        if (c.colours == 2) EXPECT_EQ(0, std::memcmp(img.palette, "\0\0\0\xFF\xFF\xFF", 6));
        EXPECT_LT(block_error(photo, img), c.max_error) << c.colours << (c.ega ? " EGA" : "");
    }
    Image img;
    std::string err;
    EXPECT_FALSE(reduce_picture(photo, 8, false, img, err));
}

// Colours the DAC shows exactly come back exactly, with no dither noise.
TEST(ReducePicture, ExactColoursStayExact) {
    Rgb img = halves(64, 16);
    // Steps seven pixels at a time and sets green only, giving 255,85,0 on the left and 0,85,255
    // on the right. With plain red and blue that makes four colours, which fit even the 16-entry
    // palette.
    for (size_t i = 0; i < img.px.size(); i += 3 * 7) img.px[i + 1] = 85;  // a third colour
    for (int colours : {256, 16}) {
        Image out;
        std::string err;
        ASSERT_TRUE(reduce_picture(img, colours, false, out, err)) << err;
        // Compared through the palette, since the order of its entries is left open.
        for (size_t i = 0; i < out.pixels.size(); ++i)
            ASSERT_EQ(0, std::memcmp(&out.palette[3 * out.pixels[i]], &img.px[3 * i], 3)) << colours << " at " << i;
    }
}

// ---- the tools -------------------------------------------------------------

// Runs a tool with its error output caught; returns the exit code.
int tool(int (*entry)(int, char**), std::vector<std::string> args, std::string& errors) {
    std::vector<char*> argv;
    // The pointers go into this function's own copy of the arguments, which lives until the tool
    // returns. The closing null is not counted in argc, as for main.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string log = tmp("stderr.txt");
    // Text still buffered has to go out before descriptor 2 changes, or it would land in the log;
    // the flush after the call likewise keeps the tool's own text from going to the real stderr.
    std::fflush(stderr);
    int saved = dup(2), fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 2);
    close(fd);
    int rc = entry(int(args.size()), argv.data());
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::vector<u8> e = bytes(log);
    errors.assign(e.begin(), e.end());
    return rc;
}

TEST(Tools, PicembedPutsEachColourCountIntoTheProgram) {
    if (magick().empty()) GTEST_SKIP() << "ImageMagick not installed";
    made("", tmp("in.jpg"), 300, 200);
    struct {
        std::vector<std::string> options;
        u16 depth;
    } cases[] = {{{}, 8}, {{"--colors", "16"}, 4}, {{"--ega", "--fill"}, 4}, {{"--colors=2"}, 1}};
    // The same output file is written anew for each case. Both spellings, "--colors 16" and
    // "--colors=2", are covered.
    for (auto& c : cases) {
        std::vector<std::string> args = {"picembed"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {tmp("in.jpg"), tmp("out.exe")});
        std::string errors;
        ASSERT_EQ(tool(picembed, args, errors), 0) << errors;
        Image img;
        std::string err;
        ASSERT_TRUE(read_embedded(bytes(tmp("out.exe")), img, err)) << err;
        EXPECT_EQ(img.width, 640);
        EXPECT_EQ(img.height, 480);
        EXPECT_EQ(img.depth, c.depth);
        // --fit puts the 3:2 picture between black bands; --fill leaves none.
        bool banded = img.palette[3 * img.pixels[0]] == 0 && img.palette[3 * img.pixels[0] + 1] == 0;
        // Pixel 0 is the top left corner, inside the upper band when there is one: 3:2 on 640x480
        // takes about 427 rows. Only the --ega case also has --fill. The empty() test comes first
        // so that options[0] is not read from an empty list.
        EXPECT_EQ(banded, c.options.empty() || c.options[0] != "--ega") << c.depth;
    }
}

TEST(Tools, MkpcxWritesTheMenusPcx) {
    if (magick().empty()) GTEST_SKIP() << "ImageMagick not installed";
    made("", tmp("title.png"), 640, 480);
    std::string errors;
    ASSERT_EQ(tool(mkpcx, {"mkpcx", tmp("title.png"), tmp("title.pcx")}, errors), 0) << errors;
    std::vector<u8> f = bytes(tmp("title.pcx"));
    // 128 bytes of header, then a marker byte and 768 bytes of palette at the end. Stopping here
    // keeps the fixed offsets below inside the file.
    ASSERT_GT(f.size(), 128u + 769);
    EXPECT_EQ(f[1], 5);   // version
    EXPECT_EQ(f[3], 8);   // bits a pixel
    EXPECT_EQ(f[65], 1);  // planes
    // The last column and row, low byte first: 319 and 199 stand for 320x200.
    EXPECT_EQ(f[8] | f[9] << 8, 319);
    EXPECT_EQ(f[10] | f[11] << 8, 199);
    EXPECT_EQ(f[f.size() - 769], 12);
    Image img;
    std::string err;
    ASSERT_TRUE(read_pcx(f, img, err)) << err;
    std::vector<u8> shown;
    for (u8 c : img.pixels) shown.insert(shown.end(), &img.palette[3 * c], &img.palette[3 * c + 3]);
    // The peer gives three bytes a pixel, so our indices are expanded through the palette first;
    // this checks pixels and palette together.
    EXPECT_EQ(peer_rgb(tmp("title.pcx")), shown);
}

// Errors: one line naming the tool and the file, exit code 1 (2 for a wrong
// command line), and no output: an existing file is left as it was.
TEST(Tools, BadInputLeavesNoOutput) {
    if (magick().empty()) GTEST_SKIP() << "ImageMagick not installed";
    std::vector<u8> png = made("", tmp("good.png"));
    png.resize(png.size() / 2);
    ASSERT_TRUE(write_file_atomic(tmp("cut.png"), png));
    ASSERT_TRUE(write_file_atomic(tmp("notes.txt"), {'h', 'i', '\n'}));
    const std::string out = tmp("out.bin"), kept = tmp("kept.bin");
    struct {
        int (*entry)(int, char**);
        std::vector<std::string> args;
        int rc;
        const char* line;
    } cases[] = {
        {picembed, {"picembed", tmp("cut.png"), out}, 1, "picembed: %s: PNG data ends early"},
        {picembed, {"picembed", "--colors", "16", tmp("notes.txt"), out}, 1, "picembed: %s: unknown picture format"},
        {picembed, {"picembed", tmp("none.png"), out}, 1, "picembed: %s: No such file or directory"},
        {picembed, {"picembed", "--colors", "8", tmp("good.png"), out}, 2, "picembed: --colors takes 256, 16 or 2, not 8\n"},
        {picembed, {"picembed", "--colors=16x", tmp("good.png"), out}, 2, "picembed: --colors takes 256, 16 or 2, not 16x\n"},
        {picembed, {"picembed", tmp("good.png"), out, "--colors"}, 2, "picembed: --colors needs a number"},
        // A contradiction is refused whichever way round it comes.
        {picembed, {"picembed", "--ega", "--colors", "2", tmp("good.png"), out}, 2,
         "picembed: --ega and --colors 2 contradict each other\n"},
        {picembed, {"picembed", "--colors", "256", "--ega", tmp("good.png"), out}, 2,
         "picembed: --colors 256 and --ega contradict each other\n"},
        {picembed, {"picembed", "--colors=2", "--colors", "16", tmp("good.png"), out}, 2,
         "picembed: --colors 2 and --colors 16 contradict each other\n"},
        {picembed, {"picembed", "--fill", "--fit", tmp("good.png"), out}, 2, "picembed: --fill and --fit contradict each other\n"},
        {mkpcx, {"mkpcx", "--fit", "--fill", tmp("good.png"), out}, 2, "mkpcx: --fit and --fill contradict each other\n"},
        {picembed, {"picembed", "--raw", tmp("good.png"), out}, 2, "usage: picembed"},
        {picembed, {"picembed", "--colours", "16", tmp("good.png"), out}, 2,
         "picembed: unknown option --colours\nusage: picembed"},
        {mkpcx, {"mkpcx", tmp("cut.png"), out}, 1, "mkpcx: %s: PNG data ends early"},
        {mkpcx, {"mkpcx", tmp("notes.txt"), out}, 1, "mkpcx: %s: unknown picture format"},
        {mkpcx, {"mkpcx", "--colors", "16", tmp("good.png"), out}, 2, "mkpcx: unknown option --colors\nusage: mkpcx"},
        {picembed, {"picembed", tmp("cut.png"), kept}, 1, "picembed: %s: PNG data ends early"},
        {mkpcx, {"mkpcx", tmp("notes.txt"), kept}, 1, "mkpcx: %s: unknown picture format"},
    };
    ASSERT_TRUE(write_file_atomic(kept, {'o', 'l', 'd'}));
    for (auto& c : cases) {
        std::string errors;
        EXPECT_EQ(tool(c.entry, c.args, errors), c.rc) << c.args[1];
        char want[300];
        std::snprintf(want, sizeof want, c.line, c.args[c.args.size() - 2].c_str());
        EXPECT_EQ(errors.rfind(want, 0), 0u) << errors;
        if (c.rc == 1) EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_FALSE(exists(out)) << c.args[1];
        EXPECT_FALSE(exists(out + ".tmp"));
    }
    EXPECT_EQ(bytes(kept), (std::vector<u8>{'o', 'l', 'd'}));
}

// ---- the output file ---------------------------------------------------------

std::vector<std::string> listing(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    while (dirent* e = d ? readdir(d) : nullptr)
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    if (d) closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}
mode_t mode_of(const std::string& p, bool follow = true) {
    struct stat st;
    return (follow ? stat(p.c_str(), &st) : lstat(p.c_str(), &st)) == 0 ? st.st_mode : 0;
}

// What a pipe's reader gets while a tool writes into it.
std::vector<u8> through_fifo(const std::string& fifo, const std::function<void()>& write) {
    std::vector<u8> got;
    int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    std::atomic<bool> done{false};
    std::thread reader([&] {
        for (;;) {
            u8 buf[4096];
            ssize_t n = read(fd, buf, sizeof buf);
            if (n > 0) got.insert(got.end(), buf, buf + n);
            else if (n == 0 && done) break;
            else poll(nullptr, 0, 5);
        }
    });
    write();
    done = true;
    reader.join();
    close(fd);
    return got;
}

// A regular file is replaced whole, keeping its permissions, and a file of
// the user's beside it is left alone; a link is written through to its file,
// a pipe or a device written into.
TEST(Tools, OutputIsReplacedWholeOrWrittenThrough) {
    if (magick().empty()) GTEST_SKIP() << "ImageMagick not installed";
    const std::string dir = tmp("outs/"), in = dir + "in.png", out = dir + "t.pcx";
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    made("", in, 40, 30);
    const std::vector<u8> notes = {'n', 'o', 't', 'e', 's'};
    ASSERT_TRUE(write_file_atomic(out + ".tmp", notes));
    std::string errors;
    ASSERT_EQ(tool(mkpcx, {"mkpcx", in, out}, errors), 0) << errors;
    const std::vector<u8> pcx = bytes(out);
    ASSERT_GT(pcx.size(), 128u + 769);
    EXPECT_EQ(bytes(out + ".tmp"), notes);
    EXPECT_EQ(listing(dir), (std::vector<std::string>{"in.png", "t.pcx", "t.pcx.tmp"}));
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(mode_of(out) & 0777, 0666 & ~mask);
    // Replaced with the permissions it had.
    ASSERT_EQ(chmod(out.c_str(), 0751), 0);
    ASSERT_EQ(tool(mkpcx, {"mkpcx", in, out}, errors), 0) << errors;
    EXPECT_EQ(mode_of(out) & 07777, 0751u);
    // Through a link: the link stays, its file is the new picture.
    ASSERT_TRUE(write_file_atomic(dir + "old.pcx", notes));
    ASSERT_EQ(symlink("old.pcx", (dir + "link.pcx").c_str()), 0);
    ASSERT_EQ(tool(mkpcx, {"mkpcx", in, dir + "link.pcx"}, errors), 0) << errors;
    EXPECT_TRUE(S_ISLNK(mode_of(dir + "link.pcx", false)));
    EXPECT_EQ(bytes(dir + "old.pcx"), pcx);
    // Into a pipe, which stays a pipe.
    ASSERT_EQ(mkfifo((dir + "fifo").c_str(), 0644), 0);
    int rc = -1;
    std::vector<u8> piped = through_fifo(dir + "fifo", [&] { rc = tool(mkpcx, {"mkpcx", in, dir + "fifo"}, errors); });
    EXPECT_EQ(rc, 0) << errors;
    EXPECT_EQ(piped, pcx);
    EXPECT_TRUE(S_ISFIFO(mode_of(dir + "fifo")));
    // A device that takes nothing: its error, and the device as it was.
    if (S_ISCHR(mode_of("/dev/full"))) {
        EXPECT_EQ(tool(picembed, {"picembed", in, "/dev/full"}, errors), 1);
        EXPECT_EQ(errors, "picembed: /dev/full: No space left on device\n");
        EXPECT_TRUE(S_ISCHR(mode_of("/dev/full")));
    }
    EXPECT_EQ(listing(dir), (std::vector<std::string>{"fifo", "in.png", "link.pcx", "old.pcx", "t.pcx", "t.pcx.tmp"}));
}

// An output that would overwrite the picture being read, by any name, and
// one that cannot be written: one line, and every file as it was.
TEST(Tools, OutputThatCannotBeWrittenIsRefused) {
    if (magick().empty()) GTEST_SKIP() << "ImageMagick not installed";
    const std::string dir = tmp("same/"), in = dir + "in.png", pcx = dir + "in.pcx", exe = dir + "prog.exe";
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    made("", in, 40, 30);
    made("-colors 16", pcx, 40, 30);
    std::vector<u8> prog;
    bare_program(prog);
    ASSERT_TRUE(write_file_atomic(exe, prog));
    ASSERT_EQ(link(in.c_str(), (dir + "hard.png").c_str()), 0);
    ASSERT_EQ(symlink("in.png", (dir + "soft.png").c_str()), 0);
    ASSERT_EQ(symlink("gone.pcx", (dir + "dangling.pcx").c_str()), 0);
    ASSERT_EQ(mkdir((dir + "sub").c_str(), 0755), 0);
    const std::vector<u8> png = bytes(in), pcx_bytes = bytes(pcx);
    const std::vector<std::string> names = listing(dir);
    const char* itself = "is the picture itself; name another output file";
    struct {
        int (*entry)(int, char**);
        std::vector<std::string> args;
        const char* why;
    } cases[] = {
        {mkpcx, {"mkpcx", in, in}, itself},
        {mkpcx, {"mkpcx", in, dir + "hard.png"}, itself},
        {mkpcx, {"mkpcx", in, dir + "soft.png"}, itself},
        {mkpcx, {"mkpcx", dir + "soft.png", dir + "./in.png"}, itself},
        {picembed, {"picembed", in, dir + "hard.png"}, itself},
        {picembed, {"picembed", exe, pcx, pcx}, itself},
        {mkpcx, {"mkpcx", in, dir + "dangling.pcx"}, "a symbolic link to a file that is not there"},
        {mkpcx, {"mkpcx", in, dir + "sub"}, "Is a directory"},
        {mkpcx, {"mkpcx", in, dir + "none/out.pcx"}, "No such file or directory"},
    };
    for (auto& c : cases) {
        std::string errors;
        EXPECT_EQ(tool(c.entry, c.args, errors), 1) << c.args.back();
        EXPECT_EQ(errors, c.args[0] + ": " + c.args.back() + ": " + c.why + "\n");
        EXPECT_EQ(listing(dir), names) << c.args.back();
    }
    EXPECT_EQ(bytes(in), png);
    EXPECT_EQ(bytes(pcx), pcx_bytes);
    EXPECT_TRUE(S_ISLNK(mode_of(dir + "dangling.pcx", false)));
    // The program is no picture: its picture may be changed in place.
    std::string errors;
    ASSERT_EQ(tool(picembed, {"picembed", exe, pcx, exe}, errors), 0) << errors;
    Image img;
    std::string err;
    ASSERT_TRUE(read_embedded(bytes(exe), img, err)) << err;
    EXPECT_EQ(img.width, 40);
}

}  // namespace
