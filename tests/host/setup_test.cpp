// The settings' files, the key names, the pointer glyphs and the click rule.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "setup/config.h"
#include "setup/keys.h"
#include "setup/pointer.h"

namespace {

std::string text(u8* rec) { return rec_text(rec); }

void defaults_with_temp(const char* t = "C:\\KRX") {
    cfg_defaults();
    rec_set(itmp, PATH_REC, t);
}

std::string cfg() {
    char b[CFG_SIZE];
    u16 n = cfg_line(b);
    return std::string(b, n);
}

std::string bat() {
    char b[BAT_SIZE];
    u16 n = bat_text(b);
    return std::string(b, n);
}

int read(const std::string& s) { return cfg_read_text(s.data(), u16(s.size())); }

// ---- KRX.CFG --------------------------------------------------------------

TEST(Cfg, DefaultLineAndItsReadingBack) {
    defaults_with_temp();
    EXPECT_EQ("01010304000100374A4E 16 C:\\KRX PIC#", cfg());

    ynf1 = 0, ynf3 = 1, ynf4 = 0, ynf8 = 1, scanc1 = 0x2A, scanc4 = 0x7F;
    rec_set(buffer, XMS_REC, "8");
    rec_set(ifp, PATH_REC, "D:\\Q\\X.QMB");
    std::string line = cfg();
    EXPECT_EQ("00010100000101 2A4A7F 8 C:\\KRX D:\\Q\\X.QMB", line.substr(0, 14) + " " + line.substr(14));
    defaults_with_temp("Z:");
    EXPECT_EQ(13, read(line + "\r\n"));
    EXPECT_EQ(line, cfg());
    EXPECT_EQ(1u, buffer[1]);  // the count byte follows the text
}

TEST(Cfg, ShortAndMalformedFieldsKeepTheirValues) {
    struct Case {
        const char* file;
        int fields;
        const char* after;  // the line written after reading it over the defaults
    };
    const Case cases[] = {
        {"", 0, "01010304000100374A4E 16 C:\\KRX PIC#"},
        {"0000", 2, "00000304000100374A4E 16 C:\\KRX PIC#"},
        {"000002", 3, "00000204000100374A4E 16 C:\\KRX PIC#"},
        // one digit, then the next number after blanks, lower-case digits
        {"0 1 2 3 4 5 6 7 8 ff", 10, "000102030405060708FF 16 C:\\KRX PIC#"},
        // a bad digit stops the reading: the rest keep their values
        {"0000Z00000000000000 9 T Q", 2, "00000304000100374A4E 16 C:\\KRX PIC#"},
        {"01010304000100374A4E", 10, "01010304000100374A4E 16 C:\\KRX PIC#"},
        {"01010304000100374A4E 5", 11, "01010304000100374A4E 5 C:\\KRX PIC#"},
        // an empty XMS text is two blanks in a row; the words after it stay put
        {"01010304000100374A4E  C:\\KRX PIC#", 13, "01010304000100374A4E  C:\\KRX PIC#"},
        // a line end where a blank should be ends the record
        {"01010304000100374A4E 5\r\nD:\\T Q", 11, "01010304000100374A4E 5 C:\\KRX PIC#"},
        {"01010304000100374A4E 5 D:\\T Q\r\n", 13, "01010304000100374A4E 5 D:\\T Q"},
        // out-of-range values are taken as they are
        {"FF0A0909FF0000000000 16 C:\\KRX PIC#", 13, "FF0A0909FF0000000000 16 C:\\KRX PIC#"},
        // Ctrl-Z ends a text file
        {"01010304000100374A4E 7\x1A" "A B", 11, "01010304000100374A4E 7 C:\\KRX PIC#"},
    };
    for (const Case& c : cases) {
        defaults_with_temp();
        EXPECT_EQ(c.fields, read(c.file)) << c.file;
        EXPECT_EQ(c.after, cfg()) << c.file;
    }
}

// What F3 wrote comes back at the next start as it was, whatever the texts.
TEST(Cfg, EverySettingReadsBackAsSaved) {
    struct Case {
        const char *xms, *tmp, *qmb;
    };
    const std::string p37(37, 'P');
    const Case cases[] = {
        {"16", "C:\\KRX", "PIC#"}, {"", "C:\\KRX", "PIC#"},  {"8", "C:\\", ""},
        {"", "D:\\T", ""},         {"123", p37.c_str(), p37.c_str()},
        {"%", "C:\\100%\\A%B", "@Q%"},
    };
    for (const Case& c : cases) {
        defaults_with_temp(c.tmp);
        ynf3 = 9, scanc1 = 0xE0;
        rec_set(buffer, XMS_REC, c.xms);
        rec_set(ifp, PATH_REC, c.qmb);
        const std::string line = cfg();
        defaults_with_temp("Z:\\OTHER");
        rec_set(ifp, PATH_REC, "OTHER");
        cfg_damaged = false;
        EXPECT_EQ(13, read(line)) << line;
        EXPECT_FALSE(cfg_damaged) << line;
        EXPECT_EQ(line, cfg());
        EXPECT_EQ(c.xms, text(buffer)) << line;
        EXPECT_EQ(c.tmp, text(itmp)) << line;
        EXPECT_EQ(c.qmb, text(ifp)) << line;
    }
}

// A field that cannot come back as it is or could add commands to KRX.BAT keeps
// its value and marks the record damaged; the fields around it are taken.
TEST(Cfg, DamagedFieldsKeepTheirValues) {
    using namespace std::string_literals;
    struct Case {
        std::string file;
        const char* after;
    };
    const Case cases[] = {
        {"01010304000100374A4E 16 C:\\A>B|X PIC#", "01010304000100374A4E 16 C:\\KRX PIC#"},
        {"01010304000100374A4E 16 C:\\T <IN", "01010304000100374A4E 16 C:\\T PIC#"},
        {"01010304000100374A4E |X C:\\T Q", "01010304000100374A4E 16 C:\\T Q"},
        {"01010304000100374A4E 16  Q", "01010304000100374A4E 16 C:\\KRX Q"},  // no temp path
        {"01010304000100374A4E 16 C:\\\x01T Q", "01010304000100374A4E 16 C:\\KRX Q"},
        {"01010304000100374A4E 16 \0\0 Q"s, "01010304000100374A4E 16 C:\\KRX Q"},
        // VESA 0Ch would write V< and mouse calling 4Ch M|
        {"01010C04000100374A4E 16 C:\\T Q", "01010304000100374A4E 16 C:\\T Q"},
        {"0101034C000100374A4E 16 C:\\T Q", "01010304000100374A4E 16 C:\\T Q"},
    };
    for (const Case& c : cases) {
        defaults_with_temp();
        cfg_damaged = false;
        EXPECT_EQ(13, read(c.file)) << c.file;
        EXPECT_TRUE(cfg_damaged) << c.file;
        EXPECT_EQ(c.after, cfg()) << c.file;
    }
    defaults_with_temp();
    cfg_damaged = false;
    read("0A0B0907FF0000000000 9 C:\\T Q");  // out of range but harmless: taken
    EXPECT_FALSE(cfg_damaged);
    EXPECT_EQ("0A0B0907FF0000000000 9 C:\\T Q", cfg());
}

TEST(Cfg, TextsThatTheFilesCanCarry) {
    const std::pair<const char*, bool> cases[] = {
        {"", true},          {"C:\\KRX", true},  {"C:\\100%", true}, {"D:\\Q\\X.QMB", true},
        {"\xE9\x82", true},  {"C:\\MY TMP", false}, {" PIC#", false},   {"A>B", false},
        {"<", false},         {"X|Y", false},     {"\t", false},        {"A\x1A", false},
        {"\x1B", false},
    };
    for (auto& c : cases) EXPECT_EQ(c.second, text_ok(c.first)) << c.first;
}

TEST(Cfg, OverlongWordsAreCutToTheirRecords) {
    defaults_with_temp();
    std::string path(60, 'P'), name(45, 'Q');
    EXPECT_EQ(13, read("01010304000100374A4E 123456 " + path + " " + name + "Z"));
    EXPECT_EQ("123", text(buffer));
    EXPECT_EQ(std::string(37, 'P'), text(itmp));
    EXPECT_EQ(std::string(37, 'Q'), text(ifp));
    EXPECT_EQ(37u, itmp[1]);
    EXPECT_EQ(XMS_MAX, buffer[0]);  // the maximum byte is not touched
    EXPECT_EQ(PATH_MAX, ifp[0]);
    // a three-character XMS text goes to KRX.BAT with its first two only
    EXPECT_NE(std::string::npos, bat().find(" X12 H37"));
}

TEST(Cfg, RecordsHoldWhatTheyCanWhenSet) {
    u8 rec[PATH_REC + 4];
    memset(rec, 0xEE, sizeof rec);
    rec[0] = PATH_MAX;
    EXPECT_FALSE(rec_set(rec, PATH_REC, std::string(50, 'x').c_str()));
    EXPECT_EQ(std::string(37, 'x'), text(rec));
    for (int i = PATH_REC; i < PATH_REC + 4; ++i) EXPECT_EQ(0xEE, rec[i]);
    EXPECT_TRUE(rec_set(rec, PATH_REC, std::string(37, 'y').c_str()));
}

// ---- KRX.BAT ----------------------------------------------------------------

TEST(Bat, TextForATableOfSettings) {
    const std::string head = "@ECHO OFF\r\nkrxsc /fad /w1\r\n";
    defaults_with_temp();
    EXPECT_EQ(head + "LH krx4g A M4 C G X16 H37 L4A W4E #C:\\KRX @PIC# %1 %2 %3 %4\r\n", bat());

    struct Case {
        void (*set)();
        const char* line3;
    };
    const Case cases[] = {
        {[] { ynf3 = 1; }, "LH krx4g A V1M4 C G X16 H37 L4A W4E #C:\\KRX @PIC# %1 %2 %3 %4"},
        {[] { ynf3 = 0, ynf4 = 0; }, "LH krx4g A V0M0 C G X16 H37 L4A W4E #C:\\KRX @PIC# %1 %2 %3 %4"},
        {[] { ynf1 = 0, ynf2 = 0, ynf5 = 1, ynf7 = 0, ynf8 = 1; },
         "krx4g M4 N X16 H37 L4A W4E #C:\\KRX @PIC# %1 %2 %3 %4"},
        {[] { ynf1 = 2, ynf2 = 7, ynf5 = 5, ynf7 = 9, ynf8 = 3; },  // not 1: OFF, not 0: on
         "krx4g M4 X16 H37 L4A W4E #C:\\KRX @PIC# %1 %2 %3 %4"},
        {[] { rec_set(buffer, XMS_REC, ""); }, "LH krx4g A M4 C G X H37 L4A W4E #C:\\KRX @PIC# %1 %2 %3 %4"},
        {[] { rec_set(buffer, XMS_REC, "7"); }, "LH krx4g A M4 C G X7 H37 L4A W4E #C:\\KRX @PIC# %1 %2 %3 %4"},
        {[] { rec_set(itmp, PATH_REC, ""); }, "LH krx4g A M4 C G X16 H37 L4A W4E # @PIC# %1 %2 %3 %4"},
        {[] { rec_set(ifp, PATH_REC, " PIC#"); }, "LH krx4g A M4 C G X16 H37 L4A W4E #C:\\KRX  %1 %2 %3 %4"},
        {[] { rec_set(ifp, PATH_REC, ""); }, "LH krx4g A M4 C G X16 H37 L4A W4E #C:\\KRX  %1 %2 %3 %4"},
        // the batch processor turns %% into %: the tool gets what was typed
        {[] { rec_set(itmp, PATH_REC, "C:\\100%"), rec_set(ifp, PATH_REC, "%Q%.QMB"), rec_set(buffer, XMS_REC, "%%"); },
         "LH krx4g A M4 C G X%%%% H37 L4A W4E #C:\\100%% @%%Q%%.QMB %1 %2 %3 %4"},
        {[] { rec_set(buffer, XMS_REC, "1%3"); }, "LH krx4g A M4 C G X1%% H37 L4A W4E #C:\\KRX @PIC# %1 %2 %3 %4"},
        {[] { scanc1 = 0x2A, scanc3 = 0x5A, scanc4 = 0x01; },
         "LH krx4g A M4 C G X16 H2A L5A W01 #C:\\KRX @PIC# %1 %2 %3 %4"},
    };
    for (const Case& c : cases) {
        defaults_with_temp();
        c.set();
        EXPECT_EQ(head + c.line3 + "\r\n", bat()) << c.line3;
    }
}

TEST(Bat, LongestSettingsFit) {
    defaults_with_temp(std::string(37, '%').c_str());
    rec_set(ifp, PATH_REC, std::string(37, '%').c_str());
    rec_set(buffer, XMS_REC, "%%%");
    ynf1 = ynf2 = 1, ynf3 = 9, ynf4 = 9, ynf5 = ynf7 = ynf8 = 0, scanc1 = scanc3 = scanc4 = 0xFF;
    std::string b = bat();
    EXPECT_EQ("LH krx4g A V9M9 C N G X%%%% HFF LFF WFF #" + std::string(74, '%') + " @" + std::string(74, '%') +
                  " %1 %2 %3 %4\r\n",
              b.substr(b.find("LH")));
    EXPECT_LT(b.size(), size_t(BAT_SIZE));
    EXPECT_EQ(37 + 37 + 3 + 20 + 3, int(cfg().size()));
}

// Bytes 80h-FFh are characters: code page 437's letters (82h is é), both bytes
// of a Chinese name (lead bytes from A4h), FFh.  A name or path that starts with
// one is read, shown and saved as any other, and KRX.BAT still names it.
TEST(Bat, TextsWithBytesFrom80hKeepTheirSwitches) {
    struct Case {
        const char *tmp, *qmb;
    };
    const Case cases[] = {
        {"C:\\TMP", "\x82TUDE.QMB"},
        {"C:\\TMP", "\xA4\xA4\xB6W.QMB"},
        {"C:\\TMP", "\xFF"},
        {"C:\\TMP", "\x80"},
        {"\xE9:\\\x82T\xE9", "D:\\\xA4\xA4\\\xFF\xFE.QMB"},
    };
    for (const Case& c : cases) {
        const std::string line = std::string("01010304000100374A4E 16 ") + c.tmp + " " + c.qmb;
        defaults_with_temp();
        cfg_damaged = false;
        EXPECT_EQ(13, read(line)) << line;
        EXPECT_FALSE(cfg_damaged) << line;
        EXPECT_EQ(line, cfg());
        EXPECT_TRUE(text_ok(c.qmb)) << c.qmb;
        EXPECT_EQ(std::string("@ECHO OFF\r\nkrxsc /fad /w1\r\nLH krx4g A M4 C G X16 H37 L4A W4E #") + c.tmp +
                      " @" + c.qmb + " %1 %2 %3 %4\r\n",
                  bat())
            << line;
    }
    // The same as typed: the XMS text too.
    defaults_with_temp("C:\\\xA4");
    rec_set(ifp, PATH_REC, "\x82");
    rec_set(buffer, XMS_REC, "\xFF\x82");
    EXPECT_EQ("01010304000100374A4E \xFF\x82 C:\\\xA4 \x82", cfg());
    EXPECT_NE(std::string::npos, bat().find(" X\xFF\x82 H37 L4A W4E #C:\\\xA4 @\x82 %1"));
}

// DOS's command interpreter reads 127 characters of a batch line: line 3 at
// its longest is exactly that, and a text that would make it longer is
// refused, as typed or as read from KRX.CFG.
TEST(Bat, TheLongestLineIsWhatDosReads) {
    const std::string t37 = "C:\\" + std::string(34, 'T'), q37 = "D:\\" + std::string(34, 'Q');
    defaults_with_temp(t37.c_str());
    rec_set(ifp, PATH_REC, q37.c_str());
    rec_set(buffer, XMS_REC, "16");
    ynf3 = 9, ynf5 = ynf7 = ynf8 = 0;
    std::string b = bat();
    std::string line3 = b.substr(b.find("LH"), b.size() - b.find("LH") - 2);
    EXPECT_EQ("LH krx4g A V9M4 C N G X16 H37 L4A W4E #" + t37 + " @" + q37 + " %1 %2 %3 %4", line3);
    EXPECT_EQ(size_t(product::RUN_LINE_MAX), line3.size());

    struct { u8* rec; std::string text; bool fits; } cases[] = {
        {ifp, q37, true},
        {ifp, q37.substr(0, 36) + "%", false},  // a % takes two characters
        {itmp, t37.substr(0, 36) + "%", false},
        {buffer, "1%", false},
        {buffer, "1", true},
        {ifp, "", true},
    };
    for (auto& c : cases) EXPECT_EQ(c.fits, texts_fit(c.rec, c.text.c_str())) << c.text;

    // KRX.CFG: each text is taken while the line holds it with those before it.
    defaults_with_temp();
    cfg_damaged = false;
    EXPECT_EQ(13, read("01010304000100374A4E 16 " + t37 + " " + q37.substr(0, 36) + "%"));
    EXPECT_TRUE(cfg_damaged);
    EXPECT_EQ(t37, text(itmp));
    EXPECT_EQ("PIC#", text(ifp));
    cfg_damaged = false;
    EXPECT_EQ(13, read("01010304000100374A4E 16 " + t37 + " " + q37));
    EXPECT_FALSE(cfg_damaged);
    EXPECT_EQ(q37, text(ifp));
}

TEST(Edit, ActionsCycleAndBringValuesBackIntoRange) {
    s16 v = 1;
    yes_or_no(&v);
    EXPECT_EQ(0, v);
    yes_or_no(&v);
    EXPECT_EQ(1, v);
    v = 7;
    lkey(&v);
    EXPECT_EQ(1, v);
    std::vector<int> seen;
    ynf3 = 3;
    for (int i = 0; i < 5; ++i) vesa_supp(), seen.push_back(ynf3);
    EXPECT_EQ(std::vector<int>({0, 1, 2, 3, 0}), seen);
    seen.clear();
    ynf4 = 4;
    for (int i = 0; i < 6; ++i) mouse_call(), seen.push_back(ynf4);
    EXPECT_EQ(std::vector<int>({0, 1, 2, 3, 4, 0}), seen);
    ynf3 = 0x40, ynf4 = 0x40;
    vesa_supp(), mouse_call();
    EXPECT_EQ(0, ynf3);
    EXPECT_EQ(0, ynf4);
}

// ---- key names and the queue ---------------------------------------------------

std::string name(u16 code) {
    char d[8];
    memset(d, 0x55, sizeof d);
    getak(code, d);
    EXPECT_EQ(0, d[5]);
    EXPECT_EQ(0x55, d[6]);  // six bytes and no more
    return d;
}

TEST(Keys, NamesOfCodes) {
    const std::pair<u16, const char*> cases[] = {
        {0x01, " Esc "}, {0x0E, "Bksp "}, {0x10, "  Q  "}, {0x1C, "Enter"}, {0x2A, "LShif"},
        {0x2B, "  \\  "}, {0x36, "RShif"}, {0x37, "  *  "}, {0x39, "Space"}, {0x3B, " F1  "},
        {0x44, " F10 "}, {0x45, "NumLo"}, {0x48, " Up8 "}, {0x4A, "  -  "}, {0x4E, "  +  "},
        {0x53, "Del. "}, {0x54, "?????"}, {0x55, "?????"}, {0x56, "?????"}, {0x57, " F11 "},
        {0x58, " F12 "}, {0x5B, "LWin "}, {0x5D, "Menu "}, {0x5A, "Key5A"}, {0x7F, "Key7F"},
        {0x00, "?????"}, {0xFF, "KeyFF"},
    };
    for (auto& c : cases) EXPECT_EQ(c.second, name(c.first)) << std::hex << c.first;
    for (u16 c = 0; c < 0x100; ++c) EXPECT_EQ(5u, name(c).size());
    // a one-character key has that character between two blanks each side
    for (u16 c = 0x1E; c <= 0x26; ++c) EXPECT_EQ("  " + std::string(1, "ASDFGHJKL"[c - 0x1E]) + "  ", name(c));
}

TEST(Keys, CaptureTakesMakeCodes) {
    struct Case {
        u8 prev, b, code;
    };
    const Case cases[] = {
        {0x00, 0x10, 0x10}, {0x90, 0x2A, 0x2A},  // Q; the left Shift itself
        {0x00, 0x90, 0x00}, {0x00, 0xE0, 0x00},  // a release code, the prefix
        {0xE0, 0x48, 0x48}, {0xE0, 0x1D, 0x1D},  // grey Up as keypad 8, right Ctrl
        {0xE0, 0x2A, 0x00}, {0xE0, 0x36, 0x00},  // the shifts sent around grey keys
        {0xAA, 0x2A, 0x2A}, {0x00, 0x7F, 0x7F},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, capture_code(c.prev, c.b)) << std::hex << int(c.prev) << " " << int(c.b);
}

TEST(Keys, QueueGivesCodesFromItsFront) {
    volatile u8 q[KEY_BUF_SIZE] = {};
    EXPECT_EQ(0, kq_take(q));
    click_keys(10, 5, 8, false, q, KEY_BUF_SIZE);  // three Ups
    std::vector<int> got;
    for (u8 c; (c = kq_take(q));) got.push_back(c);
    EXPECT_EQ(std::vector<int>({0x48, 0x48, 0x48}), got);
    for (u8 i = 0; i < KEY_BUF_SIZE; ++i) EXPECT_EQ(0, q[i]);
}

// ---- the pointer ------------------------------------------------------------------

std::vector<int> keys_of(s16 col, s16 row, s16 bar_row, bool confirm) {
    volatile u8 q[KEY_BUF_SIZE];
    for (u8& c : const_cast<u8(&)[KEY_BUF_SIZE]>(q)) c = 0x77;  // an old queue
    u8 n = click_keys(col, row, bar_row, confirm, q, KEY_BUF_SIZE);
    std::vector<int> out;
    for (u8 i = 0; i < n; ++i) out.push_back(q[i]);
    for (u8 i = n; i < KEY_BUF_SIZE; ++i) EXPECT_EQ(0, q[i]);  // replaced whole
    return out;
}

TEST(Pointer, ClickToKeys) {
    using V = std::vector<int>;
    const V up7(7, 0x48), up12(12, 0x48), down11(11, 0x50);
    struct Case {
        s16 col, row, bar_row;
        bool confirm;
        V keys;
    };
    const Case cases[] = {
        {10, 7, 14, false, up7},             // bar on option 10, click on option 3
        {10, 7, 6, false, {0x50}},
        {10, 7, 7, false, {0x1C}},           // on the bar: Enter
        {7, 16, 16, false, {0x1C}},
        {28, 5, 17, false, up12},            // bar on option 13, click on option 1
        {28, 16, 5, false, down11},
        {6, 7, 7, false, {}},                // left of the labels
        {29, 7, 7, false, {}},
        {10, 17, 17, false, {}},             // option 13's label takes no clicks
        {10, 4, 5, false, {}},
        {6, 21, 7, false, {0x3D}},           // F3: save and exit
        {22, 21, 7, false, {0x3D}},
        {23, 21, 7, false, {}},
        {26, 21, 7, false, {0x3E}},          // F4: exit without save
        {53, 21, 7, false, {0x3E}},
        {54, 21, 7, false, {}},
        {54, 11, 7, true, {0x15}},           // the confirmation's Y and N
        {56, 11, 7, true, {0x31}},
        {55, 11, 7, true, {}},
        {54, 10, 7, true, {}},
        {10, 7, 7, true, {}},                // the options are not live meanwhile
        {6, 21, 7, true, {}},
        {54, 11, 7, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.keys, keys_of(c.col, c.row, c.bar_row, c.confirm))
            << c.col << "," << c.row << " bar " << c.bar_row << " confirm " << c.confirm;
}

TEST(Pointer, PositionStaysOnTheScreen) {
    M_X = M_Y = 1;
    mouse_move(-5, -100);
    EXPECT_EQ(1, M_X);
    EXPECT_EQ(1, M_Y);
    mouse_move(30000, 30000);
    mouse_move(30000, 30000);  // no wrap-around past 16 bits
    EXPECT_EQ(631, M_X);
    EXPECT_EQ(383, M_Y);
    EXPECT_EQ(78, M_X / 8);
    EXPECT_EQ(23, M_Y / 16);
    mouse_move(-631, -383);
    EXPECT_EQ(1, M_X);
    EXPECT_EQ(1, M_Y);
    mouse_move(17, 33);
    EXPECT_EQ(18, M_X);
    EXPECT_EQ(34, M_Y);
}

// A character generator: glyph c at c * 32, rows 0-15; everything else marked.
u8 plane[0x2000];
void plane_rd(u8* rows, u8 c) { memcpy(rows, plane + c * 32, GLYPH_ROWS); }
// A pixel of the 16x32 block in MBitMap, 1 for a set bit.
int block_pixel(int x, int y) { return (MBitMap[y / 16 * 2 + x / 8][y % 16] >> (7 - x % 8)) & 1; }

// The arrow pixel by pixel, independent of the row shifting: a mask pixel at
// (x - rx, y - ry) inside the 16x32 masks, else the covered pixel shows.
int expected_pixel(int x, int y, int rx, int ry, const u8 cover[4]) {
    u8 c = cover[(y >= 16) * 2 + (x >= 8)];
    int g = (plane[c * 32 + y % 16] >> (7 - x % 8)) & 1;
    int mx = x - rx, my = y - ry;
    if (mx < 0 || my < 0) return g;
    int a = (AND_MASK[my] >> (15 - mx)) & 1, o = (XOR_MASK[my] >> (15 - mx)) & 1;
    return (g & a) ^ o;
}

TEST(Pointer, GlyphsOverEveryPixelOffset) {
    for (int i = 0; i < 0x2000; ++i) plane[i] = (i % 32) < 16 ? u8(i * 37 + 11) : 0xA5;
    for (int r = 0; r < 16; ++r) plane['A' * 32 + r] = 0x00, plane[0xB1 * 32 + r] = r & 1 ? 0xAA : 0x55;
    for (int r = 0; r < 16; ++r) plane[' ' * 32 + r] = 0x00, plane[0xFF * 32 + r] = 0xFF;
    const u8 covers[][4] = {{'A', 0xB1, ' ', 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}, {'x', '7', 0x10, 0xC4}};
    for (auto& cv : covers) {
        for (int i = 0; i < 4; ++i) covertext[i * 2] = cv[i], covertext[i * 2 + 1] = u8(0x10 * i + 7);
        for (int rx = 0; rx < 8; ++rx)
            for (int ry = 0; ry < 16; ++ry) {
                M_X = s16(8 * 5 + rx), M_Y = s16(16 * 3 + ry);
                memset(MBitMap, 0x5A, sizeof MBitMap);
                SetMBitMap(plane_rd);
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 16; ++x)
                        ASSERT_EQ(expected_pixel(x, y, rx, ry, cv), block_pixel(x, y))
                            << "pixel " << x << "," << y << " offset " << rx << "," << ry;
            }
    }
}

TEST(Pointer, ArrowOverASolidCellAtOffsetZero) {
    for (int r = 0; r < 16; ++r) plane[0xFF * 32 + r] = 0xFF, plane[' ' * 32 + r] = 0;
    for (int i = 0; i < 4; ++i) covertext[i * 2] = 0xFF;
    M_X = 8, M_Y = 16;
    SetMBitMap(plane_rd);
    // the outline shows the background (0), the inside the foreground (1)
    EXPECT_EQ(0x3F, MBitMap[0][0]);
    EXPECT_EQ(0x5F, MBitMap[0][1]);
    EXPECT_EQ(0x7F, MBitMap[0][7]);  // 007F & FF ^ 7F00: the widest row
    EXPECT_EQ(0x00, MBitMap[1][7] & 0x80);
    EXPECT_EQ(0xFF, MBitMap[0][14]);
    for (int r = 0; r < 16; ++r) EXPECT_EQ(0xFF, MBitMap[2][r]);
    // over blanks only the arrow's inside is set
    for (int i = 0; i < 4; ++i) covertext[i * 2] = ' ';
    M_X = 8 + 7, M_Y = 16 + 15;  // the tip at the last pixel of the top-left cell
    SetMBitMap(plane_rd);
    EXPECT_EQ(0x00, MBitMap[0][15]);
    EXPECT_EQ(0x80, MBitMap[3][0]);  // row 1 of the arrow: XOR 4000h shifted by 7
    EXPECT_EQ(0x00, MBitMap[2][0]);
}

}  // namespace
