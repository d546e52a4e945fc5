// The mode 13h drawing routines against a RAM screen.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>
#include "cdmenu/vga256.h"
#include "tests/host/ram_screen.h"

namespace {

using Points = std::set<std::pair<int, int>>;

Points lit(u8 colour = 15) {
    Points p;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (ram_pixel(x, y) == colour) p.insert({x, y});
    return p;
}

struct Vga : ::testing::Test {
    void SetUp() override {
        ram_reset();
        DisplayAddress = ActiveAddress = BackUpAddress = u32(SEG_VGA) << 16;
        DFCOLOUR = 15;
        NULLCOLOUR = 0;
        MINX = 0, MINY = 0, MAXX = 319, MAXY = 199;
        tptr = Far{};
    }
};

// An image record of w x h whose pixel (x, y) is 1 + x + 10 * y (0 where told).
Far image(int w, int h, int zero_x = -1) {
    u8* m = ram_block(IMAGE_SEG, 65536);
    m[0] = u8(w - 1), m[1] = u8((w - 1) >> 8), m[2] = u8(h - 1), m[3] = u8((h - 1) >> 8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m[4 + y * w + x] = x == zero_x ? 0 : u8(1 + x + 10 * y);
    return Far{IMAGE_SEG, 0};
}

TEST_F(Vga, LinePointsFollowTheErrorTerm) {
    struct Case {
        s16 x1, y1, x2, y2;
        Points want;
    } cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},  // the documented example
        {7, 9, 7, 9, {{7, 9}}},                                   // equal end points
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},           // equal deltas: both step
        {0, 0, 1, 4, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}},   // steep
        {4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}},   // backwards
        {10, 5, 2, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}}},
    };
    for (const Case& c : cases) {
        SetUp();
        Uline(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(lit(), c.want) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

// The documented error term, counted from 0 in wide integers: the on-screen
// points of the line from (x1, y1) to (x2, y2).
Points wide_line(long x1, long y1, long x2, long y2) {
    long dx = std::labs(x2 - x1), dy = std::labs(y2 - y1), sx = x2 < x1 ? -1 : 1, sy = y2 < y1 ? -1 : 1;
    bool steep = dx < dy;
    long major = steep ? dy : dx, minor = steep ? dx : dy, half = major / 2, e = 0, x = x1, y = y1;
    Points p;
    for (long n = 0; n <= major; ++n) {
        if (x >= 0 && x < 320 && y >= 0 && y < 200) p.insert({int(x), int(y)});
        bool step = (e += minor) > half;
        if (step) e -= major;
        if (steep) y += sy, x += step ? sx : 0;
        else x += sx, y += step ? sy : 0;
    }
    return p;
}

TEST_F(Vga, LongLinesKeepEveryPoint) {
    // From far off the screen to (10, 10): 283 of its 28,574 points are on
    // the screen.  Such lines went astray once half the major delta plus the
    // minor one passed 32,767.  Every line whose deltas fit 16 signed bits
    // has all its points.
    Uline(28583, 19188, 10, 10);
    Points got = lit();
    EXPECT_EQ(283u, got.size());
    EXPECT_TRUE(got.count({10, 10}));
    EXPECT_EQ(wide_line(28583, 19188, 10, 10), got);
    struct {
        s16 x1, y1, x2, y2;
    } cases[] = {
        {19188, 28583, 10, 10},        // the same, steep
        {-32767, -32767, 0, 0},        // both deltas the largest there is
        {-16384, 190, 16383, 5},       // through the screen, x-major
        {300, -16000, 5, 16000},       // through the screen, steep, the minor way back
        {32767, 199, 200, 0},          // a long shallow one ending on the screen
    };
    for (auto& c : cases) {
        SetUp();
        Uline(c.x1, c.y1, c.x2, c.y2);
        Points want = wide_line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(want, lit()) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
        EXPECT_FALSE(want.empty());
    }
}

TEST_F(Vga, ClippedLineDrawsTheInsidePointsOfTheWholeLine) {
    struct Case {
        s16 x1, y1, x2, y2, minx, miny, maxx, maxy;
    } cases[] = {
        {-30, -7, 40, 20, 0, 0, 319, 199},     // starts at negative coordinates
        {300, 150, 350, 260, 0, 0, 319, 199},  // leaves the screen
        {-5, 40, 60, -17, 10, 5, 30, 30},      // a small window
        {0, 0, 90, 45, 0, 0, 1000, 1000},      // a window wider than the screen
    };
    for (const Case& c : cases) {
        // The whole line, moved so that it lies on the screen (the line only
        // depends on the difference of its end points).
        SetUp();
        int ox = -std::min(c.x1, c.x2), oy = -std::min(c.y1, c.y2);
        Uline(s16(c.x1 + ox), s16(c.y1 + oy), s16(c.x2 + ox), s16(c.y2 + oy));
        Points whole;
        for (auto p : lit()) whole.insert({p.first - ox, p.second - oy});
        SetUp();
        MINX = c.minx, MINY = c.miny, MAXX = c.maxx, MAXY = c.maxy;
        Uline(c.x1, c.y1, c.x2, c.y2);
        Points want;
        for (auto p : whole)
            if (p.first >= c.minx && p.first <= c.maxx && p.second >= c.miny && p.second <= c.maxy &&
                p.first < 320 && p.second < 200)
                want.insert(p);
        EXPECT_EQ(lit(), want) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
        EXPECT_FALSE(want.empty());
    }
}

TEST_F(Vga, ClippedImageAtEachEdge) {
    // A 10 x 4 image; the visible source columns and rows and where they land.
    struct Case {
        s16 X, Y;
        int x0, y0, col0, row0, cols, rows;
    } cases[] = {
        {319, 5, 319, 5, 0, 0, 1, 4},    // one column at the right edge
        {-9, 5, 0, 5, 9, 0, 1, 4},       // the last column at x = 0
        {-10, 5, 0, 0, 0, 0, 0, 0},      // X = -W: nothing
        {-500, 5, 0, 0, 0, 0, 0, 0},
        {320, 5, 0, 0, 0, 0, 0, 0},      // X = 320: nothing
        {5, 199, 5, 199, 0, 0, 10, 1},   // one row at the bottom
        {5, -3, 5, 0, 0, 3, 10, 1},      // the last row at y = 0
        {5, -4, 0, 0, 0, 0, 0, 0},       // Y = -H: nothing
        {5, 200, 0, 0, 0, 0, 0, 0},      // Y = 200: nothing
        {315, -2, 315, 0, 0, 2, 5, 2},   // a corner
        {0, 0, 0, 0, 0, 0, 10, 4},       // whole
    };
    for (bool shape : {false, true}) {
        for (const Case& c : cases) {
            SetUp();
            Far img = image(10, 4, shape ? 1 : -1);
            memset(ram_screen(), 0xEE, 64000);
            (shape ? ClippedShape : ClippedImage)(c.X, c.Y, img);
            int drawn = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 320; ++x) {
                    int sx = x - c.x0 + c.col0, sy = y - c.y0 + c.row0;
                    bool in = x >= c.x0 && x < c.x0 + c.cols && y >= c.y0 && y < c.y0 + c.rows;
                    u8 want = 0xEE;
                    if (in && !(shape && sx == 1)) want = u8(1 + sx + 10 * sy);
                    if (ram_pixel(x, y) != want) {
                        ADD_FAILURE() << (shape ? "shape" : "image") << " at " << c.X << "," << c.Y
                                      << ": pixel " << x << "," << y;
                        goto next;
                    }
                    drawn += in;
                }
            EXPECT_EQ(drawn, c.cols * c.rows);
        next:;
        }
    }
}

TEST_F(Vga, PlacementWithoutClipIsClippedToo) {
    // Uputimage and PutShape keep to the screen as the clipped forms do.
    Far img = image(10, 4, 1);
    Uputimage(-9, 198, img);
    PutShape(318, -3, img);
    EXPECT_EQ(ram_pixel(0, 198), 10);
    EXPECT_EQ(ram_pixel(0, 199), 20);
    EXPECT_EQ(ram_pixel(318, 0), 31);
    EXPECT_EQ(ram_pixel(319, 0), 0);  // image column 1 is transparent
    EXPECT_EQ(lit(0).size(), 64000u - 3);
}

TEST_F(Vga, HugeImageHeaderStaysOnTheScreen) {
    u8* m = ram_block(IMAGE_SEG, 65536);
    memset(m, 7, 65536);
    m[0] = m[1] = m[2] = m[3] = 0xFF;  // 65,536 x 65,536
    ClippedImage(-3, -3, Far{IMAGE_SEG, 0});
    EXPECT_EQ(lit(7).size(), 64000u);
}

TEST_F(Vga, RectangleAndBarWhicheverCornerComesFirst) {
    struct Corners {
        s16 x1, y1, x2, y2;
    } orders[] = {{10, 20, 15, 24}, {15, 24, 10, 20}, {15, 20, 10, 24}, {10, 24, 15, 20}};
    Points outline, bar;
    for (int y = 20; y <= 24; ++y)
        for (int x = 10; x <= 15; ++x) {
            bar.insert({x, y});
            if (x == 10 || x == 15 || y == 20 || y == 24) outline.insert({x, y});
        }
    for (const Corners& c : orders) {
        SetUp();
        Urectangle(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(lit(), outline);
        SetUp();
        Ubar(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(lit(), bar);
    }
    SetUp();
    Urectangle(5, 7, 5, 7);
    EXPECT_EQ(lit(), (Points{{5, 7}}));
}

TEST_F(Vga, OutlinesBarsAndPixelsOffTheScreenDrawTheirOnScreenPart) {
    Urectangle(-5, -5, 2, 3);  // only the right and bottom edges are on the screen
    Points want;
    for (int y = 0; y <= 3; ++y) want.insert({2, y});
    for (int x = 0; x <= 2; ++x) want.insert({x, 3});
    EXPECT_EQ(lit(), want);
    SetUp();
    Ubar(310, 195, 400, 300);
    EXPECT_EQ(lit().size(), 10u * 5u);
    SetUp();
    Ubar(-400, -400, 1000, 1000);
    EXPECT_EQ(lit().size(), 64000u);
    SetUp();
    for (s16 p : {-1, 320, 32767, -32768}) Uputpixel(p, 0), Uputpixel(p, p);
    for (s16 p : {-1, 200, 32767, -32768}) Uputpixel(0, p);
    Uputpixel(319, 199);
    EXPECT_EQ(lit(), (Points{{319, 199}}));
}

TEST_F(Vga, ImageSize) {
    EXPECT_EQ(Uimagesize(0, 0, 319, 199), 64004);
    EXPECT_EQ(Uimagesize(319, 199, 0, 0), 64004);
    EXPECT_EQ(Uimagesize(3, 8, 3, 8), 5);
    EXPECT_EQ(Uimagesize(10, 2, 5, 4), 6 * 3 + 4);
    EXPECT_EQ(Uimagesize(-32768, -32768, 32767, 32767), 0xFFFF);  // saturated, not wrapped
}

TEST_F(Vga, GetImageCapturesTheVisibleScreenAndATrailingZero) {
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ram_pixel(x, y) = u8(x + y);
    ram_grants = 1;
    ASSERT_EQ(InitVideoBuffer(), 0);  // drawing goes elsewhere; capture stays on the screen
    u8* m = ram_block(IMAGE_SEG, 65536);
    memset(m, 0xAA, 65536);
    Ugetimage(4, 10, 6, 11, Far{IMAGE_SEG, 0});
    EXPECT_EQ(Uimagesize(4, 10, 6, 11), 10);
    const u8 want[] = {2, 0, 1, 0, 14, 15, 16, 15, 16, 17, 0, 0, 0xAA};
    EXPECT_EQ(std::vector<u8>(m, m + sizeof want), std::vector<u8>(want, want + sizeof want));

    memset(m, 0xAA, 65536);  // corners given the other way round
    Ugetimage(6, 11, 4, 10, Far{IMAGE_SEG, 0});
    EXPECT_EQ(std::vector<u8>(m, m + sizeof want), std::vector<u8>(want, want + sizeof want));

    memset(m, 0xAA, 65536);  // partly off the screen: the part on it
    Ugetimage(-2, 198, 0, 205, Far{IMAGE_SEG, 0});
    const u8 edge[] = {0, 0, 1, 0, 198, 199, 0, 0, 0xAA};
    EXPECT_EQ(std::vector<u8>(m, m + sizeof edge), std::vector<u8>(edge, edge + sizeof edge));

    memset(m, 0xAA, 16);
    Ugetimage(320, 0, 400, 10, Far{IMAGE_SEG, 0});  // nothing on the screen: nothing stored
    EXPECT_EQ(m[0], 0xAA);
}

TEST_F(Vga, HiddenBufferAndFlash) {
    SetHiddenBuffer(1);  // no buffer yet: the back-up address is the screen
    EXPECT_EQ(ActiveAddress, 0xA0000000u);
    EXPECT_EQ(InitVideoBuffer(), 1);  // no memory: nothing changes
    EXPECT_EQ(ActiveAddress, 0xA0000000u);
    EXPECT_EQ(tptr.seg, 0);

    ram_grants = 2;
    ASSERT_EQ(InitVideoBuffer(), 0);
    u32 buffer = ActiveAddress;
    EXPECT_NE(buffer, 0xA0000000u);
    EXPECT_EQ(BackUpAddress, buffer);
    EXPECT_EQ(InitVideoBuffer(), 0);  // a second call keeps the one block
    EXPECT_EQ(ActiveAddress, buffer);
    EXPECT_EQ(ram_grants, 1);

    Ucleardevice(3);
    Usetcolor(9);
    Ubar(0, 0, 1, 0);
    EXPECT_EQ(lit(0).size(), 64000u);  // all of it went to the buffer
    for (u16 m : {0, 3, 0xFFFF}) {
        SetHiddenBuffer(m);
        EXPECT_EQ(ActiveAddress, buffer) << m;
    }
    VideoFlash();
    EXPECT_EQ(lit(3).size(), 64000u - 2);
    EXPECT_EQ(ram_pixel(1, 0), 9);

    SetHiddenBuffer(2);
    EXPECT_EQ(ActiveAddress, 0xA0000000u);
    Ucleardevice(5);
    EXPECT_EQ(lit(5).size(), 64000u);
    VideoFlash();  // the screen onto itself
    EXPECT_EQ(lit(5).size(), 64000u);
    SetHiddenBuffer(1);
    EXPECT_EQ(ActiveAddress, buffer);
}

}  // namespace
