// The interpreter and primitives run into a RAM text buffer.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "textscr/textscr.h"

using namespace textscr;

namespace {

// A text screen in RAM, filled with EEh so that a test can check both what was drawn and what was
// left alone. The interpreter writes through cells, while the readers below index ram themselves,
// so a wrong address calculation shows up as a mismatch.
struct Screen {
    std::vector<u8> ram = std::vector<u8>(SCREEN_BYTES, 0xEE);  // "never written"
    // Points into ram, so ram has to be declared, and thus constructed, first.
    Cells cells{ram.data()};
    u8 ch(int r, int c) const { return ram[r * 160 + c * 2]; }
    u8 at(int r, int c) const { return ram[r * 160 + c * 2 + 1]; }
    std::string text(int r, int c, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s += char(ch(r, c + i));
        return s;
    }
    // Counts a cell as touched when either of its bytes differs from EEh, so an attribute-only
    // write counts too. A cell given EEh for both bytes would be missed.
    int written() const {
        int n = 0;
        for (size_t i = 0; i < ram.size(); i += 2) n += ram[i] != 0xEE || ram[i + 1] != 0xEE;
        return n;
    }
};

// Runs a table of scripts, each on a fresh screen. The count of touched cells catches stray writes
// that the listed cells alone would not show: a repeat of 3 followed by one plain character must
// touch 4 cells.
TEST(Script, CommandsWriteTheirCells) {
    struct Cell { int r, c; u8 ch, attr; };
    struct Case {
        const char* what;
        std::vector<u8> script;
        int written;
        std::vector<Cell> cells;
    } cases[] = {
        {"header only", {0x1F, 3, 4, 0x00}, 0, {}},
        {"plain characters", {0x1F, 3, 4, 'A', 'B', 0}, 2, {{3, 4, 'A', 0x1F}, {3, 5, 'B', 0x1F}}},
        {"attribute change", {0x1F, 0, 0, 'A', 0x80, 0x4E, 'B', 0}, 2, {{0, 0, 'A', 0x1F}, {0, 1, 'B', 0x4E}}},
        {"position", {0x1F, 0, 0, 'A', 0x81, 24, 79, 'Z', 0}, 2, {{0, 0, 'A', 0x1F}, {24, 79, 'Z', 0x1F}}},
        {"repeat count 0 keeps the position", {0x07, 2, 2, 0x82, 0, 'x', 'y', 0}, 1, {{2, 2, 'y', 0x07}}},
        {"repeat", {0x07, 2, 2, 0x82, 3, 'x', 'y', 0}, 4,
         {{2, 2, 'x', 7}, {2, 4, 'x', 7}, {2, 5, 'y', 7}}},
        {"repeat carries command codes as characters", {0x07, 1, 0, 0x82, 1, 0x81, 0x82, 1, 0x00, 0x82, 1, 0x80, 0}, 3,
         {{1, 0, 0x81, 7}, {1, 1, 0x00, 7}, {1, 2, 0x80, 7}}},
        {"a run past column 79 goes on at column 0", {0x3F, 5, 78, 0x82, 4, '-', 0}, 4,
         {{5, 78, '-', 0x3F}, {5, 79, '-', 0x3F}, {6, 0, '-', 0x3F}, {6, 1, '-', 0x3F}}},
        {"a full 255 run", {0x70, 0, 0, 0x82, 255, '#', 0}, 255, {{3, 14, '#', 0x70}}},
    };
    for (auto& k : cases) {
        Screen s;
        pcolor(s.cells, k.script.data());
        EXPECT_EQ(k.written, s.written()) << k.what;
        for (auto& c : k.cells) {
            EXPECT_EQ(c.ch, s.ch(c.r, c.c)) << k.what << " at " << c.r << "," << c.c;
            EXPECT_EQ(c.attr, s.at(c.r, c.c)) << k.what << " at " << c.r << "," << c.c;
        }
    }
}

// Characters that share a value with a command have to travel as a repeat of one. Here 81h becomes
// 82h 01h 81h, which brings the script to 17 bytes with its header and end mark.
TEST(Script, BuilderEscapesCommandCharacters) {
    constexpr auto b = Script<32>(0x1E, 4, 9).text("a\x81z").at(7, 1).attr(0x4F).rep(2, ' ').end();
    const u8 want[] = {0x1E, 4, 9, 'a', 0x82, 1, 0x81, 'z', 0x81, 7, 1, 0x80, 0x4F, 0x82, 2, ' ', 0};
    ASSERT_EQ(sizeof want, b.n);
    EXPECT_EQ(0, memcmp(want, b.data(), sizeof want));
    Screen s;
    pcolor(s.cells, b.data());
    // The escaped character takes a single cell, so the three characters read back side by side.
    EXPECT_EQ("a\x81z", s.text(4, 9, 3));
}

TEST(Primitives, DimBackChangesOnlyAttributesOfRows1To23) {
    Screen s;
    // Gives neighbouring bytes different values. Attributes sit at odd offsets, and an odd number
    // times 7 stays odd modulo 256, so no attribute starts out as 80h and a skipped cell cannot
    // pass.
    for (size_t i = 0; i < s.ram.size(); ++i) s.ram[i] = u8(i * 7);
    std::vector<u8> before = s.ram;
    no_blink_count = 0;
    dim_back(s.cells);
    EXPECT_EQ(1, no_blink_count);
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            int o = r * 160 + c * 2;
            EXPECT_EQ(before[o], s.ram[o]);
            EXPECT_EQ(r >= 1 && r <= 23 ? 0x80 : before[o + 1], s.ram[o + 1]) << r << "," << c;
        }
}

// The text runs on from one row into the next without restarting. The fill covers 23 rows of 80
// cells, 1840 in all, and leaves rows 0 and 24 alone.
TEST(Primitives, MkGroRepeatsTheTextAcrossRowEnds) {
    Screen s;
    no_blink_count = 0;
    mk_gro(s.cells, "Korvex INSATLL  ", 16);
    EXPECT_EQ(1, no_blink_count);
    EXPECT_EQ(1840, s.written());
    EXPECT_EQ("Korvex INSATLL  Korvex INSATLL  Korvex INSATLL  Korvex INSATLL  Korvex INSATLL  ",
              s.text(1, 0, 80));
    // 80 is a multiple of 16, so take a text that is not: 3 characters.
    Screen t;
    mk_gro(t.cells, "abc", 3);
    EXPECT_EQ('a', t.ch(1, 0));
    EXPECT_EQ('b', t.ch(1, 79));  // the 80th cell: 79 % 3 == 1
    for (int i = 0; i < 1840; ++i) {
        ASSERT_EQ("abc"[i % 3], t.ch(1 + i / 80, i % 80)) << i;
        ASSERT_EQ(0x80, t.at(1 + i / 80, i % 80));
    }
    EXPECT_EQ(0xEE, t.ch(0, 79));
    EXPECT_EQ(0xEE, t.ch(24, 0));
}

// The message's own header asks for attribute 12h at row 3, column 4, but win must draw it with
// 3Fh at row 11, column 39. Commands inside the message still work: 80h 5Fh recolours the Y, which
// lands in column 45.
TEST(Primitives, WinPlacesTheMessageWhateverItsHeader) {
    const u8 msg[] = {0x12, 3, 4, 'Q', 'u', 'i', 't', '?', ' ', 0x80, 0x5F, 'Y', 0};
    Screen s;
    win(s.cells, msg);
    EXPECT_EQ("Message", s.text(9, 45, 7));
    for (int c = 37; c <= 59; ++c) EXPECT_EQ(0xF0, s.at(9, c)) << c;
    for (int r = 10; r <= 12; ++r) {
        for (int c = 37; c <= 59; ++c)
            if (r != 11 || c != 45) EXPECT_EQ(0x3F, s.at(r, c)) << r << "," << c;
        // The shadow is two columns wide to the right of the window and starts one row below its
        // top. Along the bottom it starts two columns in, at column 39.
        EXPECT_EQ(0x07, s.at(r, 60));
        EXPECT_EQ(0x07, s.at(r, 61));
        EXPECT_EQ(0xEE, s.at(r, 62));
    }
    for (int c = 39; c <= 61; ++c) EXPECT_EQ(0x07, s.at(13, c)) << c;
    EXPECT_EQ(0xEE, s.at(13, 38));
    EXPECT_EQ(0xEE, s.at(3, 4));
    EXPECT_EQ("Quit? Y", s.text(11, 39, 7));
    EXPECT_EQ(0x3F, s.at(11, 39));
    EXPECT_EQ(0x5F, s.at(11, 45));
    EXPECT_EQ(' ', s.ch(11, 46));  // the rest of the row stays blank
    // Four window rows of 23 cells, three rows of two shadow cells and a bottom shadow of 23 make
    // 121.
    EXPECT_EQ(4 * 23 + 3 * 2 + 23, s.written());

    Screen t;
    win_text(t.cells, "Create KRX.BAT ...");
    // The text has 18 characters, so the last one is in column 56 and the nineteenth cell read is
    // still the window's blank.
    EXPECT_EQ("Create KRX.BAT ... ", t.text(11, 39, 19));
    EXPECT_EQ(0x3F, t.at(11, 56));
}

// Both badges start at column 58 and take four cells, whatever the row, so two of them touch 8
// cells.
TEST(Primitives, BadgesOnTheGivenRow) {
    Screen s;
    badge(s.cells, 5, true);
    badge(s.cells, 9, false);
    EXPECT_EQ(" ON ", s.text(5, 58, 4));
    EXPECT_EQ(" OFF", s.text(9, 58, 4));
    for (int c = 58; c < 62; ++c) {
        EXPECT_EQ(0x1B, s.at(5, c));
        EXPECT_EQ(0x1C, s.at(9, c));
    }
    EXPECT_EQ(8, s.written());
}

// The coordinates count from 1, so column 10, row 7 is the cell at row 6, column 9 when counted
// from 0. The saved characters must be skipped and the attributes alone written.
TEST(Primitives, PutAttrWritesBackOneSavedRow) {
    Screen s;
    // A row as con::save_rect(10, 7, 14, 7) gives it: pairs of character and attribute.
    const u8 saved[] = {'a', 0x11, 'b', 0x22, 'c', 0x33, 'd', 0x44, 'e', 0x55};
    put_attr(s.cells, 10, 7, 14, 7, saved);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(0xEE, s.ch(6, 9 + i));  // characters untouched
        EXPECT_EQ(saved[i * 2 + 1], s.at(6, 9 + i));
    }
    EXPECT_EQ(5, s.written());
    // Column 1, row 25 gives offset 24 * 160 = 3840, and the first saved attribute goes to the
    // byte after it.
    put_attr(s.cells, 1, 25, 1, 25, saved);  // last row, first column
    EXPECT_EQ(0x11, s.at(24, 0));
}

TEST(Primitives, FsmDimsThenDraws) {
    Screen s;
    for (size_t i = 0; i < s.ram.size(); i += 2) s.ram[i] = 'x', s.ram[i + 1] = 0x17;
    constexpr auto main_script = Script<16>(0x3F, 0, 0).rep(3, ' ').at(12, 5).text("Hi").end();
    no_blink_count = 0;
    fsm(s.cells, main_script.data());
    // One call comes from fsm itself and one from dim_back.
    EXPECT_EQ(2, no_blink_count);
    EXPECT_EQ(0x3F, s.at(0, 0));
    // The script's repeat covers columns 0 to 2 of the top row. Column 3 keeps its old attribute
    // because dimming starts at row 1.
    EXPECT_EQ(0x17, s.at(0, 3));
    EXPECT_EQ('x', s.ch(11, 0));
    EXPECT_EQ(0x80, s.at(11, 0));
    EXPECT_EQ("Hi", s.text(12, 5, 2));
    // Row 12 was dimmed to 80h first, so finding 3Fh here shows that the script was drawn after
    // the dimming.
    EXPECT_EQ(0x3F, s.at(12, 5));
    EXPECT_EQ(0x17, s.at(24, 0));
}

}  // namespace
