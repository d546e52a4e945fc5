// picshow's logic on the host: the switch scan, the EGA colour rule, the row
// tables, the row decoding, the bank and chipset register sequences and
// the DAC steps of a fade.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include "picshow/fade.h"
#include "picshow/modes.h"
#include "picshow/switches.h"
#include "tests/host/picshow_fakes.h"

namespace {

// ---- switches ----------------------------------------------------------

struct Scan {
    Action action;
    Options o;
};
Scan scan(const char* tail, u16 depth = 8) {
    char buf[128 + 4] = {};
    size_t n = std::strlen(tail);
    std::memcpy(buf, tail, n);
    buf[n] = '\r';
    Scan s;
    s.action = parse_switches(buf, s16(n), depth, s.o);
    return s;
}

struct SwitchCase {
    const char* tail;
    u16 depth;
    Action action;
    s16 adapter;
    u8 banked, fade, dis;
    u16 key;
    s16 wait;
};

TEST(Switches, Table) {
    const Action S = Action::Show, V = Action::Version, H = Action::Help;
    const SwitchCase cases[] = {
        {"", 8, S, -1, 0, 0, 0, 0, -1},
        {" /FAD /W3", 8, S, -1, 0, 0xFF, 0, 0, 3},
        {"/fad/w3", 8, S, -1, 0, 0xFF, 0, 0, 3},          // lower case, no blank
        {" /W5/FAD", 8, S, -1, 0, 0, 0, 0, 5},            // the scan resumes in "FAD"
        {" /W05/FAD", 8, S, -1, 0, 0xFF, 0, 0, 5},
        {" /W", 8, S, -1, 0, 0, 0, 0, -1},                // no digit: unchanged
        {" /W2 /W", 8, S, -1, 0, 0, 0, 0, 2},
        {" /W0", 8, S, -1, 0, 0, 0, 0, 0},
        {" /W123", 8, S, -1, 0, 0, 0, 0, 12},
        {" /W99", 8, S, -1, 0, 0, 0, 0, 99},
        {" /W1 /W7", 8, S, -1, 0, 0, 0, 0, 7},            // the later wait wins
        {" /KEY /DIS", 8, S, -1, 0, 0, 0xFF, 0xFFFF, -1},
        {" /CGA", 8, S, 1, 0, 0, 0, 0, -1},
        {" /ega", 8, S, 3, 0, 0, 0, 0, -1},
        {" /HER", 1, S, 7, 0, 0, 0, 0, -1},
        {" /EGA /VGA", 4, S, 9, 0, 0, 0, 0, -1},          // a later adapter wins
        {" /PAR /VGA", 8, S, 9, 0, 0, 0, 0, -1},
        {" /VGA /PAR", 8, S, 0x5F, 0xFF, 0, 0, 0, -1},
        {" /ATI", 8, S, 0x62, 0xFF, 0, 0, 0, -1},
        {" /TRI", 8, S, 0x5D, 0xFF, 0, 0, 0, -1},
        {" /tng", 8, S, 0x2E, 0xFF, 0, 0, 0, -1},
        {" /OAK", 8, S, 0x53, 0xFF, 0, 0, 0, -1},
        {" /VSA", 8, S, 0x101, 0xFF, 0, 0, 0, -1},
        {" /VSA", 4, S, 9, 0, 0, 0, 0, -1},               // chipsets need 256 colours
        {" /PAR", 1, S, 9, 0, 0, 0, 0, -1},
        {" /TNG /CGA", 8, S, 1, 0, 0, 0, 0, -1},          // banked is cleared again
        {" /XYZ /FAD", 8, S, -1, 0, 0xFF, 0, 0, -1},      // unknown: ignored
        {"FAD/KEY", 8, S, -1, 0, 0, 0, 0xFFFF, -1},       // stray letters skipped
        {" //FAD", 8, S, -1, 0, 0, 0, 0, -1},             // "//FA" then "D"
        {" /?", 8, S, -1, 0, 0, 0, 0, -1},                // slash first: no help
        {" /VER", 8, V, -1, 0, 0, 0, 0, -1},
        {" /FAD /ver /CGA", 8, V, -1, 0, 0xFF, 0, 0, -1}, // ends the scan there
        {" ?", 8, H, -1, 0, 0, 0, 0, -1},
        {"abc?def", 8, H, -1, 0, 0, 0, 0, -1},            // a bare ? anywhere
        {" /CGA ? /VER", 8, H, 1, 0, 0, 0, 0, -1},
        {" /FA", 8, S, -1, 0, 0, 0, 0, -1},               // cut by the tail's end
        // bytes from 80h are characters of their own: the top bit is not dropped
        {" /\xC6\xC1\xC4 /\xD7\xB5 /\xC5\xC7\xC1", 8, S, -1, 0, 0, 0, 0, -1},
        {" /W\xB9\xB3 /FAD", 8, S, -1, 0, 0xFF, 0, 0, -1},
    };
    for (const SwitchCase& c : cases) {
        Scan s = scan(c.tail, c.depth);
        SCOPED_TRACE(std::string("tail \"") + c.tail + "\" depth " + std::to_string(c.depth));
        EXPECT_EQ(s.action, c.action);
        EXPECT_EQ(s.o.adapter, c.adapter);
        EXPECT_EQ(s.o.banked, c.banked);
        EXPECT_EQ(s.o.fade, c.fade);
        EXPECT_EQ(s.o.keep_graphics, c.dis);
        EXPECT_EQ(s.o.key_breaks_wait, c.key);
        EXPECT_EQ(s.o.wait_seconds, c.wait);
    }
}

// The comparison may look past the tail's length: whatever lies there (here a
// whole switch after the CR) never matches.
TEST(Switches, NothingPastTheTailCounts) {
    char buf[16] = " /F\r/FAD";
    Options o;
    EXPECT_EQ(parse_switches(buf, 3, 8, o), Action::Show);
    EXPECT_EQ(o.fade, 0);
    char w[16] = " /W\r9";
    EXPECT_EQ(parse_switches(w, 3, 8, o), Action::Show);
    EXPECT_EQ(o.wait_seconds, -1);
}

// ---- EGA colours and mode geometry -------------------------------------

TEST(EgaColour, FourLevelsPerComponent) {
    const u8 levels[] = {0, 51, 52, 119, 120, 187, 188, 255};
    const u8 red[] = {0x00, 0x00, 0x20, 0x20, 0x04, 0x04, 0x24, 0x24};
    const u8 green[] = {0x00, 0x00, 0x10, 0x10, 0x02, 0x02, 0x12, 0x12};
    const u8 blue[] = {0x00, 0x00, 0x08, 0x08, 0x01, 0x01, 0x09, 0x09};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ega_colour(levels[i], 0, 0), red[i]) << int(levels[i]);
        EXPECT_EQ(ega_colour(0, levels[i], 0), green[i]) << int(levels[i]);
        EXPECT_EQ(ega_colour(0, 0, levels[i]), blue[i]) << int(levels[i]);
    }
    EXPECT_EQ(ega_colour(255, 255, 255), 0x3F);
    EXPECT_EQ(ega_colour(170, 85, 0), 0x14);  // brown: red 2/3, green 1/3
}

// What each card shows, as a user meets it: the deepest picture it takes,
// and for each depth a mode that banks exactly when it outgrows the 64 KB
// window, fades exactly where a DAC is loaded, and goes back to the text mode
// of its own memory.
TEST(Modes, EachAdapterShowsWhatItsCardCan) {
    using namespace adapter_code;
    const struct {
        s16 code;
        u16 deepest;
    } cards[] = {{CGA, 1}, {HERC, 1}, {EGA, 4},  {VGA, 8},  {PAR, 8},
                 {ATI, 8}, {TRI, 8},  {TNG, 8},  {OAK, 8},  {VESA, 8}};
    for (auto& c : cards) {
        for (u16 depth = 0; depth <= 8; ++depth) {
            SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(depth));
            const Adapter* m = find_mode(c.code, depth);
            if (depth == 0 || depth > c.deepest) {
                EXPECT_EQ(m, nullptr);
                continue;
            }
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->code, c.code);
            bool banked = m->bank != Bank::None;
            EXPECT_EQ(banked, u32(m->height) * m->pitch > 0x10000);
            EXPECT_EQ(m->fades(), c.code != CGA && c.code != HERC && c.code != EGA);
            EXPECT_EQ(m->text_mode, m->segment == 0xB000 ? 7 : 3);
            if (banked) {  // the chipsets and VESA: the whole 640x480 picture
                EXPECT_EQ(m->height, 480);
                EXPECT_EQ(m->pitch, 640);
            }
        }
    }
    // A plain VGA shows 16 colours at 640x480 (four planes: 80 bytes a row)
    // and anything deeper at 320x200, a byte a pixel.
    EXPECT_EQ(find_mode(VGA, 4)->height, 480);
    EXPECT_EQ(find_mode(VGA, 4)->pitch, 80);
    EXPECT_EQ(find_mode(VGA, 5)->height, 200);
    EXPECT_EQ(find_mode(VGA, 5)->pitch, 320);
    EXPECT_EQ(find_mode(2, 1), nullptr);  // no such adapter
}

// The switch scan takes the adapters' switches from the same table: each
// chooses its adapter, banked exactly when the row has a bank routine, and
// a chipset's falls back to a plain VGA for a picture of 16 colours or fewer.
TEST(Modes, EachAdapterSwitchChoosesItsRow) {
    for (const Adapter& a : kAdapters) {
        std::string name(a.name, 4);
        SCOPED_TRACE(name);
        bool banked = a.bank != Bank::None;
        for (u16 depth : {u16(1), u16(4), u16(8)}) {
            Scan s = scan((" " + name).c_str(), depth);
            ASSERT_EQ(s.action, Action::Show);
            bool plain_vga = banked && depth <= 4;
            EXPECT_EQ(s.o.adapter, plain_vga ? adapter_code::VGA : a.code) << depth;
            EXPECT_EQ(s.o.banked, banked && !plain_vga ? 0xFF : 0) << depth;
        }
    }
}

// Only a VGA has the super-VGA probes to answer: on the older cards a large
// 256-colour picture goes on to the mode setting as it is, which refuses it.
TEST(Modes, SuperVgaProbesRunOnlyAfterAVga) {
    struct {
        s16 found;
        u16 w, h, depth;
        bool probes;
    } cases[] = {
        {9, 640, 480, 8, true},  {9, 321, 200, 8, true},  {9, 320, 201, 8, true},
        {9, 320, 200, 8, false}, {9, 640, 480, 4, false}, {9, 640, 480, 1, false},
        {3, 640, 480, 8, false}, {1, 640, 480, 8, false}, {7, 640, 480, 8, false},
    };
    for (auto& c : cases) {
        PicHeader h{0, c.w, c.h, c.w, c.depth, 2};
        EXPECT_EQ(wants_super_vga(c.found, h), c.probes)
            << c.found << ": " << c.w << "x" << c.h << "x" << c.depth;
        if (c.found != 9 && c.depth > 4) EXPECT_EQ(find_mode(c.found, c.depth), nullptr);
    }
}

TEST(RowTables, CgaAndHerculesInterleave) {
    u16 t[480];
    build_plain_rows(t, 200, 80, Rows::Cga);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[1], 0x2000);
    EXPECT_EQ(t[2], 80);
    EXPECT_EQ(t[199], 0x2000 + 99 * 80);
    build_plain_rows(t, 348, 90, Rows::Herc);
    EXPECT_EQ(t[4], 90);
    EXPECT_EQ(t[5], 0x205A);
    EXPECT_EQ(t[347], 0x7E3C);
    build_plain_rows(t, 480, 80, Rows::Linear);
    EXPECT_EQ(t[479], 479 * 80);
}

TEST(RowTables, ChipsetRowsCrossAtFourRows) {
    u16 t[960];
    build_chipset_rows(t);
    std::vector<int> marked;
    for (int y = 0; y < 480; ++y)
        if (t[2 * y + 1] >> 8) marked.push_back(y);
    EXPECT_EQ(marked, (std::vector<int>{102, 204, 307, 409}));
    const u16 offs[] = {0xFF00, 0xFE00, 0xFF80, 0xFE80};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t[2 * marked[i]], offs[i]);
        EXPECT_EQ(t[2 * marked[i] + 1], 0xFF00 | i);
    }
    EXPECT_EQ(t[2 * 103], u16(103 * 640 - 0x10000));
    EXPECT_EQ(t[2 * 103 + 1], 1);
    EXPECT_EQ(t[2 * 479], 0xAD80);
    EXPECT_EQ(t[2 * 479 + 1], 4);
}

TEST(RowTables, VesaRule) {
    u16 t[960];
    EXPECT_EQ(build_vesa_rows(t, 640, 480), 480);
    EXPECT_EQ(t[2 * 102], 0xFF00);
    EXPECT_EQ(t[2 * 102 + 1], 0x1000);  // mark in the high byte, bank 0
    EXPECT_EQ(t[2 * 307 + 1], 0x1002);
    EXPECT_EQ(t[2 * 479 + 1], 4);
    // 1024 bytes a line: rows 63, 127 ... end exactly at a window's end and
    // are marked as the rule says (FFFEh - pitch and above).
    build_vesa_rows(t, 1024, 480);
    EXPECT_EQ(t[2 * 63], 0xFC00);
    EXPECT_EQ(t[2 * 63 + 1], 0x1000);
    EXPECT_EQ(t[2 * 62 + 1], 0);
    EXPECT_EQ(t[2 * 64 + 1], 1);
}

TEST(RowTables, VesaRowsBeyondTheTableAreNotBuilt) {
    u16 t[960 + 8];
    for (u16 v : {u16(600), u16(0)}) {
        std::fill(std::begin(t), std::end(t), 0xBEEF);
        EXPECT_EQ(build_vesa_rows(t, 640, v), 480);
        EXPECT_EQ(t[959], 4);
        EXPECT_EQ(t[960], 0xBEEF);  // nothing written past 480 rows
    }
    EXPECT_EQ(build_vesa_rows(t, 640, 400), 400);
}

// The pitch a VESA BIOS reports is taken between 640 and 8192 bytes; outside
// that, 640.  Across the whole range, a row without the crossing mark never
// reaches its window's end, and every row lies in its bank.
TEST(RowTables, VesaPitchIsTrustedOnlyWhereTheRowsStayInTheirWindows) {
    const u16 pitches[][2] = {{0, 640},       {639, 640},     {640, 640},   {641, 641},
                              {1024, 1024},   {2048, 2048},   {8192, 8192}, {8193, 640},
                              {0xFFFE, 640},  {0xFFFF, 640}};
    for (auto& p : pitches) EXPECT_EQ(vesa_pitch(p[0]), p[1]) << p[0];
    u16 t[960];
    for (u32 reported = 600; reported <= 8300; ++reported) {
        u16 pitch = vesa_pitch(u16(reported));
        ASSERT_EQ(build_vesa_rows(t, pitch, 480), 480);
        for (u32 y = 0; y < 480; ++y) {
            u32 start = y * pitch;
            ASSERT_EQ(t[2 * y], u16(start)) << reported << " row " << y;
            ASSERT_EQ(u8(t[2 * y + 1]), u8(start >> 16)) << reported << " row " << y;
            if (!(t[2 * y + 1] >> 8)) ASSERT_LE(u32(t[2 * y]) + 640, 0x10000u) << reported << " row " << y;
        }
    }
}

TEST(RowTables, VesaShift) {
    EXPECT_EQ(vesa_shift(64, 1), 6);
    EXPECT_EQ(vesa_shift(64, 2), 5);
    EXPECT_EQ(vesa_shift(64, 4), 4);
    EXPECT_EQ(vesa_shift(64, 8), 3);
    EXPECT_EQ(vesa_shift(64, 16), 2);
    EXPECT_EQ(vesa_shift(64, 32), 1);
    EXPECT_EQ(vesa_shift(64, 64), 0);
    EXPECT_EQ(vesa_shift(64, 0), 0);
    EXPECT_EQ(vesa_shift(64, 3), 0);  // 21: no power of two
}

// ---- fades -----------------------------------------------------------

// What each step of a fade loaded into the DAC, as the ports saw it: the
// components written after each write of the index.
std::vector<std::vector<u8>> fade_steps(const u8* pal, u16 depth, bool in) {
    PortLog io;
    io.fixed[0x3CC] = 0x01;  // the CRTC at 3D4h
    io.fixed[0x3DA] = 0x00;  // no retrace in progress
    fade(io, pal, depth, in);
    std::vector<std::vector<u8>> steps;
    for (const std::string& e : io.log) {
        if (e == "out 3C8 00") steps.emplace_back();
        else if (e.rfind("out 3C9 ", 0) == 0) steps.back().push_back(u8(std::stoul(e.substr(8), nullptr, 16)));
    }
    return steps;
}

TEST(Fade, InFromBlackToThePictureAndOutBackInStepsOfOneUnit) {
    u8 pic[768];
    std::vector<u8> black(768, 0), shown(768);
    for (int i = 0; i < 768; ++i) pic[i] = u8(i * 7), shown[i] = u8(pic[i] >> 2);
    auto in = fade_steps(pic, 8, true);
    ASSERT_EQ(in.size(), 256u);
    EXPECT_EQ(in.front(), black);  // even 255 - 255
    EXPECT_EQ(in.back(), shown);   // exactly the picture, at six bits
    EXPECT_EQ(in[155][1], 0);      // step 156, 100 units dark: 7 held at 0
    EXPECT_EQ(in[155][20], (140 - 100) >> 2);
    auto out = fade_steps(pic, 8, false);
    ASSERT_EQ(out.size(), 256u);
    EXPECT_EQ(out.front(), shown);
    EXPECT_EQ(out.back(), black);
}

TEST(Fade, ColoursFadedFollowTheDepthButNeverPassThePalette) {
    const struct {
        u16 depth, colours;
    } cases[] = {{1, 2}, {4, 16}, {8, 256}, {15, 256}};  // 15: a damaged header, still 768 bytes at most
    u8 pic[768] = {};
    for (const auto& c : cases) {
        EXPECT_EQ(fade_colours(c.depth), c.colours);
        for (const auto& step : fade_steps(pic, c.depth, false)) ASSERT_EQ(step.size(), 3u * c.colours) << c.depth;
    }
}

// ---- decoding and the row loop -----------------------------------------

struct Drawn {
    FakeVideo v;
    BufSrc src;
};
// Draws data with the given header into an unbanked linear screen of rows of
// pitch bytes; returns the memory.
std::vector<u8> draw_plain(const std::vector<u8>& data, PicHeader h, u16 rows, u16 pitch,
                           std::vector<u8>* masks = nullptr, size_t* consumed = nullptr) {
    std::vector<u16> table(rows);
    build_plain_rows(table.data(), rows, pitch, Rows::Linear);
    FakeVideo v(u32(rows) * pitch, false);
    BufSrc src{data.data(), data.size()};
    ScreenOut<FakeVideo> out{v, table.data(), false};
    std::fill(v.mem.begin(), v.mem.end(), 0xEE);
    draw_rows(h, DrawGeom{rows, pitch}, src, out);
    if (masks) *masks = v.masks;
    if (consumed) *consumed = src.base;
    return v.mem;
}

PicHeader header(u16 w, u16 h, u16 lb, u16 depth, u16 enc = 2) { return PicHeader{0, w, h, lb, depth, enc}; }

TEST(Decode, RunIsCutAtTheRowEnd) {
    // Row 0: a run of 63 cut at 4 bytes; row 1 begins with the next stored byte.
    std::vector<u8> d = {0xFF, 0x11, 0x01, 0xC2, 0xC7, 0x03, 0x04};
    auto m = draw_plain(d, header(4, 2, 4, 8), 2, 4);
    EXPECT_EQ(m, (std::vector<u8>{0x11, 0x11, 0x11, 0x11, 0x01, 0xC7, 0xC7, 0x03}));
}

TEST(Decode, ZeroLengthRunYieldsNothing) {
    std::vector<u8> d = {0xC0, 0x55, 0x01, 0x02, 0xC0, 0x66, 0x03, 0x04};
    size_t used = 0;
    auto m = draw_plain(d, header(4, 1, 4, 8), 1, 4, nullptr, &used);
    EXPECT_EQ(m, (std::vector<u8>{1, 2, 3, 4}));
    EXPECT_EQ(used, d.size());
}

TEST(Decode, WiderThanTheScreenIsClippedButDecoded) {
    // 6-byte rows on a 4-byte screen; rows past the screen are not decoded.
    std::vector<u8> d = {1, 2, 3, 4, 5, 6, 0xC6, 7, 0xC6, 8};
    size_t used = 0;
    auto m = draw_plain(d, header(6, 3, 6, 8), 2, 4, nullptr, &used);
    EXPECT_EQ(m, (std::vector<u8>{1, 2, 3, 4, 7, 7, 7, 7}));
    EXPECT_EQ(used, 8u);
}

TEST(Decode, StoredRowsAreCopied) {
    std::vector<u8> d = {0xC1, 0xFF, 0x02, 0x03, 9, 9};
    auto m = draw_plain(d, header(3, 2, 3, 8, 0), 2, 2);
    EXPECT_EQ(m, (std::vector<u8>{0xC1, 0xFF, 0x03, 9}));
}

TEST(Decode, PlanarRowsGoThroughTheMapMask) {
    // 16 pixels, 4 planes: two bytes a plane row, planes in order.
    std::vector<u8> d = {0xC2, 0x11, 0xC2, 0x22, 0x33, 0x34, 0xC2, 0xC4};
    std::vector<u8> masks;
    std::vector<u16> table = {0};
    FakeVideo v(80, false);
    std::vector<std::vector<u8>> planes;
    struct PlaneVideo : FakeVideo {
        using FakeVideo::FakeVideo;
        std::vector<std::vector<u8>> writes;
        void plane(u8 m) {
            FakeVideo::plane(m);
            writes.emplace_back();
        }
        void put(u16 off, u8 val, u16 n) {
            FakeVideo::put(off, val, n);
            for (u16 i = 0; i < n; ++i) writes.back().push_back(u8(off + i)), writes.back().push_back(val);
        }
    } pv(80, false);
    BufSrc src{d.data(), d.size()};
    ScreenOut<PlaneVideo> out{pv, table.data(), false};
    draw_rows(header(16, 1, 0, 4), DrawGeom{1, 80}, src, out);
    EXPECT_EQ(pv.masks, (std::vector<u8>{1, 2, 4, 8, 15}));
    ASSERT_EQ(pv.writes.size(), 5u);
    EXPECT_EQ(pv.writes[0], (std::vector<u8>{0, 0x11, 1, 0x11}));
    EXPECT_EQ(pv.writes[2], (std::vector<u8>{0, 0x33, 1, 0x34}));
    EXPECT_EQ(pv.writes[3], (std::vector<u8>{0, 0xC4, 1, 0xC4}));
    EXPECT_TRUE(pv.writes[4].empty());
}

TEST(Decode, DataEndingEarlyStopsTheDrawing) {
    // The second row's run has no value byte: nothing is read past the end,
    // and the drawing stops without touching that row.
    std::vector<u8> d = {1, 2, 0xC2};
    auto m = draw_plain(d, header(2, 3, 2, 8), 3, 2);
    EXPECT_EQ(m, (std::vector<u8>{1, 2, 0xEE, 0xEE, 0xEE, 0xEE}));
    std::vector<u8> raw = {1, 2, 3};
    m = draw_plain(raw, header(2, 3, 2, 8, 0), 3, 2);
    EXPECT_EQ(m, (std::vector<u8>{1, 2, 0xEE, 0xEE, 0xEE, 0xEE}));
}

TEST(Decode, BankedRowsSwitchInTheMiddleOfMarkedRows) {
    // The whole title size: 480 rows of 640, each row's bytes its row number.
    std::vector<u8> d;
    for (int y = 0; y < 480; ++y) {
        for (int k = 0; k < 10; ++k) d.push_back(0xC0 | 63), d.push_back(u8(y));
        d.push_back(0xC0 | 10), d.push_back(u8(y));
    }
    std::vector<u16> table(960);
    build_chipset_rows(table.data());
    FakeVideo v(640 * 480, true);
    BufSrc src{d.data(), d.size()};
    ScreenOut<FakeVideo> out{v, table.data(), true};
    draw_rows(header(640, 480, 640, 8), DrawGeom{480, 640}, src, out);
    EXPECT_EQ(src.base, d.size());
    for (u32 i = 0; i < 640 * 480; ++i) ASSERT_EQ(v.mem[i], u8(i / 640)) << i;
    // Each bank mapped once at a row start, plus the switch inside the row.
    EXPECT_EQ(v.banks, (std::vector<u32>{0, 1, 2, 3, 4}));
}

// The input that found the fault: a mode reporting FFFFh bytes a line.  The
// whole 640x480 picture is drawn inside the memory of the pitch taken.
TEST(Decode, VesaModeWithAnAbsurdPitchDrawsInsideItsMemory) {
    std::vector<u8> d;
    for (int y = 0; y < 480; ++y)
        for (int k = 0; k < 640; k += 64) d.push_back(0xC0 | 63), d.push_back(u8(y)), d.push_back(u8(k / 64));
    std::vector<u16> table(960);
    u16 pitch = vesa_pitch(0xFFFF);
    u16 rows = build_vesa_rows(table.data(), pitch, 0xFFFF);
    VideoBounds v(u32(rows) * pitch, true);  // aborts on a write outside
    BufSrc src{d.data(), d.size()};
    ScreenOut<VideoBounds> out{v, table.data(), true};
    draw_rows(header(640, 480, 640, 8), DrawGeom{rows, 640}, src, out);
    EXPECT_EQ(src.base, d.size());
}

// ---- bank registers ----------------------------------------------------

std::vector<std::string> bank_writes(s16 adapter, u8 b, u16 shift = 0) {
    PortLog io;
    io.gc[0x06] = 0x01;
    io.fixed[0x1CF] = 0x5B;  // ATI extended register B2h before the write
    BankState s{find_mode(adapter, 8)->bank, 0xFFFF, 0x1CE, shift};
    select_bank(io, s, b);
    return io.log;
}

TEST(SelectBank, RegisterSequences) {
    using V = std::vector<std::string>;
    EXPECT_EQ(bank_writes(0x5F, 3), (V{"outw 3CE 050F", "outw 3CE 3009"}));
    EXPECT_EQ(bank_writes(0x62, 3), (V{"cli", "out 1CE B2", "in 1CF", "outw 1CE 47B2", "sti"}));
    EXPECT_EQ(bank_writes(0x5D, 3),
              (V{"cli", "out 3CE 06", "in 3CF", "outw 3CE 0506", "out 3C4 0B", "in 3C5", "outw 3C4 010E", "sti"}));
    EXPECT_EQ(bank_writes(0x5D, 0), (V{"cli", "out 3CE 06", "in 3CF", "outw 3CE 0506", "out 3C4 0B", "in 3C5",
                                       "outw 3C4 020E", "sti"}));
    EXPECT_EQ(bank_writes(0x2E, 0x13), (V{"out 3BF 03", "out 3D8 A0", "out 3CD 33"}));
    EXPECT_EQ(bank_writes(0x53, 2), (V{"outw 3DE 2211"}));
    EXPECT_EQ(bank_writes(0x101, 3, 4), (V{"vesa 0030"}));
    EXPECT_EQ(bank_writes(0x101, 3, 0), (V{"vesa 0003"}));
    EXPECT_EQ(bank_writes(9, 3), (V{}));
}

TEST(SelectBank, WritesOnlyOnAChangeAndTakesTheLowByte) {
    PortLog io;
    BankState s{Bank::Oak, 0xFFFF, 0, 0};
    select_bank(io, s, 0);  // FFFFh never equals a bank: the first always writes
    select_bank(io, s, 0);
    select_bank(io, s, 0x101);
    select_bank(io, s, 2);
    EXPECT_EQ(io.log, (std::vector<std::string>{"outw 3DE 0011", "outw 3DE 1111", "outw 3DE 2211"}));
    EXPECT_EQ(s.current_bank, 2);
}

// ---- chipset probes ----------------------------------------------------

TEST(DetectChipset, SignaturesInTheVideoBios) {
    PortLog par;
    par.sign(0x7D, "VGA=");
    EXPECT_EQ(detect_chipset(par), 0x5F);
    EXPECT_TRUE(par.log.empty());
    PortLog ati;
    ati.sign(0x31, "761295520");
    EXPECT_EQ(detect_chipset(ati), 0x62);
    PortLog half;
    half.sign(0x31, "76129552");
    half.sign(0x7D, "VGA");
    half.seq[0x0B] = 0x00;
    half.attr_locked[0x16] = true;  // a plain VGA behind it
    EXPECT_EQ(detect_chipset(half), 9);
}

TEST(DetectChipset, TridentVersions) {
    for (u8 v : {0x03, 0x04, 0x13, 0x23, 0x83, 0x93}) {
        PortLog io;
        io.seq[0x0B] = v;
        EXPECT_EQ(detect_chipset(io), 0x5D) << int(v);
        EXPECT_EQ(io.log, (std::vector<std::string>{"out 3C4 0B", "in 3C5"}));
    }
    PortLog old;
    old.seq[0x0B] = 0x02;
    EXPECT_EQ(detect_chipset(old), 9);  // a plain VGA; no Oak or Tseng test
    EXPECT_EQ(old.log.size(), 2u);
}

TEST(DetectChipset, Oak) {
    for (u8 v : {0x5A, 0x7A}) {
        PortLog io;
        io.seq[0x0B] = 0;
        io.fixed[0x3DE] = v;
        EXPECT_EQ(detect_chipset(io), 0x53);
        EXPECT_EQ(io.log.back(), "in 3DE");
        EXPECT_EQ(io.log[io.log.size() - 2], "out 3DE 1A");
    }
}

PortLog tseng(bool attr_changes, bool crtc_changes, bool colour = true) {
    PortLog io;
    io.seq[0x0B] = 0;
    io.fixed[0x3CC] = colour ? 0x67 : 0x66;
    io.crtc_port = colour ? 0x3D4 : 0x3B4;
    io.attr[0x16] = 0x01;
    io.crtc[0x33] = 0x05;
    io.attr_locked[0x16] = !attr_changes;
    io.crtc_locked[0x33] = !crtc_changes;
    return io;
}

TEST(DetectChipset, TsengAttributeAndCrtcTests) {
    PortLog yes = tseng(true, true);
    EXPECT_EQ(detect_chipset(yes), 0x2E);
    EXPECT_EQ(yes.attr[0x16], 0x01);  // both registers put back
    EXPECT_EQ(yes.crtc[0x33], 0x05);
    const std::vector<std::string> seq = {
        "out 3C4 0B", "in 3C5", "out 3DE 1A", "in 3DE", "in 3CC", "out 3BF 03", "out 3D8 A0",
        "in 3DA", "inw 3C0", "out 3C0 36", "in 3C1",
        "in 3DA", "out 3C0 36", "out 3C0 11",
        "in 3DA", "out 3C0 36", "in 3C1",
        "in 3DA", "out 3C0 36", "out 3C0 01",
        "out 3D4 33", "in 3D5", "out 3D5 0A", "in 3D5", "out 3D5 05"};
    EXPECT_EQ(yes.log, seq);

    PortLog no_crtc = tseng(true, false);
    EXPECT_EQ(detect_chipset(no_crtc), 9);
    PortLog no_attr = tseng(false, true);
    EXPECT_EQ(detect_chipset(no_attr), 9);
    EXPECT_EQ(no_attr.log.back(), "out 3C0 01");  // no CRTC test after a fixed register
    PortLog mono = tseng(true, true, false);
    EXPECT_EQ(detect_chipset(mono), 0x2E);
    EXPECT_EQ(mono.log[6], "out 3B8 A0");
    EXPECT_EQ(mono.log[7], "in 3BA");
}

}  // namespace
