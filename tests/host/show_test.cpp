// The PCX reader against a RAM screen: header checks, palette, rows and runs.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "cdmenu/show.h"
#include "tests/host/ram_screen.h"
#include "tests/host/dos_files.h"

namespace {

using Bytes = std::vector<u8>;

struct Pcx {
    u8 version = 5;
    s16 miny = 0, maxy = 1, bytes = 2;
    Bytes data;             // the coded rows
    bool palette = true;    // the 769-byte block at the end
    u8 mark = 12;
    u8 bpp = 8, planes = 1;

    Bytes file() const {
        Bytes f(128, 0);
        f[0] = 10, f[1] = version, f[2] = 1, f[3] = bpp, f[65] = planes;
        auto w16 = [&](int at, s16 v) { f[at] = u8(v), f[at + 1] = u8(u16(v) >> 8); };
        w16(6, miny), w16(10, maxy), w16(66, bytes);
        f.insert(f.end(), data.begin(), data.end());
        if (palette) {
            f.push_back(mark);
            for (int i = 0; i < 768; ++i) f.push_back(u8(i * 4 + 3));
        }
        return f;
    }
};

// The usual encoder: runs of up to 63, single bytes below C0h as themselves.
Bytes encode(const Bytes& row) {
    Bytes out;
    for (size_t i = 0; i < row.size();) {
        size_t n = 1;
        while (i + n < row.size() && row[i + n] == row[i] && n < 63) ++n;
        if (n > 1 || row[i] >= 0xC0) out.push_back(u8(0xC0 | n));
        out.push_back(row[i]);
        i += n;
    }
    return out;
}

struct Show : ::testing::Test {
    PcxStream s;
    Bytes held;
    void SetUp() override {
        ram_reset();
        show_log_len = 0;
        show_log[0] = 0;
    }
    PcxStream& stream(const Bytes& b) {
        held = b;
        s.h = memory_file(held.data(), held.size());
        s.pos = s.len = 0;
        s.at_end = false;
        return s;
    }
    void show(const Bytes& b) {
        show_pcx_stream(stream(b));
        dos::close(s.h);
    }
    std::string row(int y, int n) {
        std::string r;
        for (int x = 0; x < n; ++x) r += std::to_string(ram_pixel(x, y)) + " ";
        return r;
    }
};

TEST_F(Show, HeaderChecksLeaveScreenAndPaletteAlone) {
    Pcx good;
    good.data = {1, 2, 3, 4};
    const Bytes whole = good.file();
    struct Case {
        const char* what;
        Bytes file;
        const char* message;
    } cases[] = {
        {"short header", Bytes(whole.begin(), whole.begin() + 127), ""},
        {"empty file", Bytes(), ""},
        {"version 3", [] { Pcx p; p.version = 3; p.data = {1, 2, 3, 4}; return p.file(); }(),
         "Not a 256 color PCX file.\n\n"},
        {"16 colours: no palette block",
         [] { Pcx p; p.palette = false; p.data = Bytes(900, 1); return p.file(); }(), ""},
        {"wrong marker", [] { Pcx p; p.mark = 10; p.data = {1, 2, 3, 4}; return p.file(); }(), ""},
        {"shorter than the palette block", Bytes(whole.begin(), whole.begin() + 700), ""},
    };
    for (const Case& c : cases) {
        SetUp();
        memset(ram_screen(), 0x55, 64000);
        show(c.file);
        EXPECT_STREQ(show_log, c.message) << c.what;
        EXPECT_EQ(ram_palette_loads, 0) << c.what;
        EXPECT_EQ(std::count(ram_screen(), ram_screen() + 64000, 0x55), 64000) << c.what;
    }
}

TEST_F(Show, MissingFileIsNamed) {
    ShowPcx("no\\such.pcx");
    EXPECT_STREQ(show_log, "no\\such.pcx Not Found!\n");
    EXPECT_EQ(ram_palette_loads, 0);
}

TEST_F(Show, PictureAndPaletteLoaded) {
    // 3 x 2, drawn at the top left whatever the window origin says, the rest of
    // each row kept; the palette scaled to the DAC's 6 bits.  Pixel depth and
    // plane count are not looked at: a version 5 file with a palette block is
    // decoded as 8 bits in one plane.
    for (u8 bpp : {8, 4}) {
        SetUp();
        Pcx p;
        p.miny = 40, p.maxy = 41, p.bytes = 3;
        p.bpp = bpp, p.planes = bpp == 8 ? 1 : 4;
        p.data = {0xC3, 7, 0xC1, 0xC5, 9, 0x0C};
        memset(ram_screen(), 0x55, 64000);
        show(p.file());
        EXPECT_EQ(row(0, 4), "7 7 7 85 ");
        EXPECT_EQ(row(1, 4), "197 9 12 85 ");
        EXPECT_EQ(ram_pixel(0, 2), 0x55);
        EXPECT_EQ(ram_palette_loads, 1);
        for (int i = 0; i < 768; ++i) ASSERT_EQ(ram_palette[i], u8(i * 4 + 3) >> 2) << i;
        EXPECT_STREQ(show_log, "");
    }
}

TEST_F(Show, ZeroRowsLoadOnlyThePalette) {
    Pcx p;
    p.miny = 10, p.maxy = 9;
    p.data = {1, 2};
    show(p.file());
    EXPECT_EQ(ram_palette_loads, 1);
    EXPECT_EQ(std::count(ram_screen(), ram_screen() + 64000, 0), 64000);
}

TEST_F(Show, WholeScreenRoundTrip) {
    Pcx p;
    p.maxy = 199, p.bytes = 320;
    Bytes want(64000);
    for (int i = 0; i < 64000; ++i) want[i] = u8((i / 320) / 7 * 13 + (i % 320) / 5 + (i % 11 == 0) * 200);
    for (int y = 0; y < 200; ++y) {
        Bytes r = encode(Bytes(want.begin() + y * 320, want.begin() + y * 320 + 320));
        p.data.insert(p.data.end(), r.begin(), r.end());
    }
    show(p.file());
    EXPECT_TRUE(std::equal(want.begin(), want.end(), ram_screen()));
}

TEST_F(Show, LineRuns) {
    struct Case {
        const char* what;
        s16 bytes;
        Bytes data;
        std::string row0, row1;  // first 8 pixels of each row after two lines
    } cases[] = {
        {"run passes the row end, next row from its own start", 4,
         {0xC6, 3, 0xC2, 4, 0xC2, 5}, "3 3 3 3 3 3 0 0 ", "4 4 5 5 0 0 0 0 "},
        {"count 0 stores nothing but takes its value", 2,
         {0xC0, 9, 1, 2, 0xC0, 8, 3, 4}, "1 2 0 0 0 0 0 0 ", "3 4 0 0 0 0 0 0 "},
        {"end of the data reads as runs of 63 of 255", 70, {1},
         "1 255 255 255 255 255 255 255 ", "255 255 255 255 255 255 255 255 "},
        {"a row of 0 bytes still takes one code", 0, {0xC2, 6, 7}, "6 6 0 0 0 0 0 0 ",
         "7 0 0 0 0 0 0 0 "},
        {"a negative count too", -5, {1, 2}, "1 0 0 0 0 0 0 0 ", "2 0 0 0 0 0 0 0 "},
    };
    for (const Case& c : cases) {
        SetUp();
        PcxStream& fp = stream(c.data);
        ShowPcxLine(PutAddress, fp, c.bytes);
        ShowPcxLine(PutAddress + 320, fp, c.bytes);
        dos::close(fp.h);
        EXPECT_EQ(row(0, 8), c.row0) << c.what;
        EXPECT_EQ(row(1, 8), c.row1) << c.what;
    }
}

TEST_F(Show, EndOfDataFillsWithColour255) {
    // One code, then the end: whole runs of 63 in colour 255 until the row is full.
    PcxStream& fp = stream(Bytes{5});
    ShowPcxLine(PutAddress + 320 * 5, fp, 130);
    dos::close(fp.h);
    EXPECT_EQ(ram_pixel(0, 5), 5);
    EXPECT_EQ(std::count(ram_screen() + 1600, ram_screen() + 1920, 255), 3 * 63);
    EXPECT_EQ(ram_pixel(190, 5), 0);
}

TEST_F(Show, OversizedPicturesNeverWritePastTheScreen) {
    // Wider and taller than the screen, and a row count made negative: the top
    // left 320 x 200 is shown, the excess dropped (the fake screen would stop
    // the run at once on any access past its 64,000 bytes).
    struct Case {
        s16 miny, maxy, bytes;
    } cases[] = {{0, 299, 400}, {0, 199, 32767}, {5, -20, 320}, {0, 199, 320}};
    for (const Case& c : cases) {
        SetUp();
        Pcx p;
        p.miny = c.miny, p.maxy = c.maxy, p.bytes = c.bytes;
        int rows = 300, width = c.bytes > 1000 ? 1000 : c.bytes;
        for (int y = 0; y < rows; ++y) {
            Bytes r(width);
            for (int x = 0; x < width; ++x) r[x] = u8(x < 320 ? (x + y) % 192 : 77);
            Bytes e = encode(r);
            p.data.insert(p.data.end(), e.begin(), e.end());
            if (c.bytes > 1000) break;
        }
        p.data.push_back(0xFF), p.data.push_back(9);  // a last run of 63 past the end
        show(p.file());
        if (c.bytes == 32767) continue;  // one huge row: only the safety counts
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(ram_pixel(x, y), (x + y) % 192) << x << "," << y << " bytes " << c.bytes;
    }
}

}  // namespace
