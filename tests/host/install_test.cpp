// The installer's path building, its length limits and its field writes.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "install/blocks.h"
#include "install/dirs.h"
#include "install/fields.h"
#include "install/target.h"
#include "install/text.h"
#include "product/krxbat.h"
#include "install/screen.h"
#include "textscr/textscr.h"

using namespace inst;

namespace {

// A byte buffer standing in for the final copy block or an opened file.
struct BufWriter : FieldWriter {
    // The AAh fill shows which bytes a field write left alone; 16000 bytes reach past the last
    // KRX4G field tested, which starts at 11489.
    std::vector<u8> bytes = std::vector<u8>(16000, 0xAA);
    // A plain function pointer is stored in the base, so the object comes in as self. The downcast
    // holds because only BufWriter's constructor installs this function here.
    static bool put_at(FieldWriter* self, u16 pos, const char* s, u16 n) {
        auto& b = static_cast<BufWriter*>(self)->bytes;
        // The sum is made in int, so a high position plus a length does not wrap at 65536 and slip
        // past the check.
        if (pos + n > b.size()) return false;
        memcpy(&b[pos], s, n);
        return true;
    }
    BufWriter() : FieldWriter{put_at} {}
    // Reads up to the first NUL, so it is meant for fields already written; in the AAh fill it
    // would run on.
    std::string at(u16 pos) const { return std::string((const char*)&bytes[pos]); }
};

// Each limit is the field's room less the NUL and the longest name with its backslash. For
// KRX4G.COM that is 31 - 1 - 12 = 18, for KRX95.COM 49 - 1 - 13 = 35.
TEST(Limits, DerivedFromTheShortestRoom) {
    // "\ORBTUNE.OVL" (12) in a 31-byte field of KRX4G.COM.
    EXPECT_EQ(18, MAX_TARGET);
    // "\" and "SPCFSUPP.15" (or "USRFONT.15M") in a 38-byte field of GLANCE.OVL.
    EXPECT_EQ(25, MAX_FONT_DIR);
    // "\PROGMAN.INI" in a 38-character buffer.
    EXPECT_EQ(25, MAX_WIN31_DIR);
    // "\EXPLORER.EXE" in a 49-byte field of KRX95.COM.
    EXPECT_EQ(35, MAX_WIN95_DIR);
}

TEST(Targ, LongestTargetFillsEveryFieldToTheByte) {
    char targ[NFILES][TARG_SLOT];
    const std::string longest = "C:\\AAAAAAAA\\BB.CCC";  // 18
    ASSERT_EQ(MAX_TARGET, longest.size());
    ASSERT_TRUE(build_targ(longest.c_str(), targ));
    EXPECT_EQ(longest + "\\KRXSETUP.EXE", targ[F_SETUP]);
    EXPECT_EQ(longest + "\\KRX4G.COM", targ[F_KRX4G]);
    BufWriter w;
    ASSERT_TRUE(put_krx4g_fields(w, targ));
    EXPECT_EQ(longest + "\\KRXZ.DAT", w.at(11298));
    EXPECT_EQ(longest + "\\QMB.OVL", w.at(11334));
    EXPECT_EQ(longest + "\\GLANCE.OVL", w.at(11365));
    EXPECT_EQ(longest + "\\ORBTUNE.OVL", w.at(11396));
    // 18 characters and "\ORBTUNE.OVL" make 30, so the NUL lands at 11426, just before the
    // DRAWER.OVL field at 11427.
    EXPECT_EQ(0, w.bytes[11396 + 30]);          // its NUL is the field's last byte
    EXPECT_EQ(longest + "\\DRAWER.OVL", w.at(11427));
    EXPECT_EQ(longest + "\\Q6.OVL", w.at(11458));
    EXPECT_EQ(longest + "\\Q9.OVL", w.at(11489));
    EXPECT_EQ(0xAA, w.bytes[11297]);
    // "\Q9.OVL" is 7 characters, so the NUL is at 11489 + 25 and the byte behind it must be as
    // before: only the text and its NUL are written, with no padding.
    EXPECT_EQ(0xAA, w.bytes[11489 + longest.size() + 7 + 1]);
}

TEST(Targ, OneMoreCharacterIsRefusedWhole) {
    char targ[NFILES][TARG_SLOT];
    memset(targ, 'x', sizeof targ);
    EXPECT_FALSE(build_targ("C:\\AAAAAAAA\\BBB.CCC", targ));  // 19
    EXPECT_EQ('x', targ[0][0]);
    EXPECT_TRUE(build_targ("C:\\KRX", targ));
    EXPECT_STREQ("C:\\KRX\\KRXDEV.SYS", targ[F_DEV]);
    EXPECT_STREQ("C:\\KRX\\KRX95.PIF", targ[F_PIF95]);
    EXPECT_TRUE(build_targ("C:\\\x82TUDE\\\xA4\xA4", targ));
    EXPECT_STREQ("C:\\\x82TUDE\\\xA4\xA4\\KRXSETUP.EXE", targ[F_SETUP]);
}

TEST(Fields, PutFieldRefusesWhatDoesNotFit) {
    BufWriter w;
    // Room counts the NUL: "abcd" takes all 5 bytes from 100 to 104, while "vwxyz" would need 6.
    const krxres::Field f{100, 5, "t"};
    EXPECT_TRUE(put_field(w, f, "abcd"));
    EXPECT_EQ("abcd", w.at(100));
    EXPECT_EQ(0xAA, w.bytes[105]);
    EXPECT_FALSE(put_field(w, f, "vwxyz"));
    EXPECT_EQ("abcd", w.at(100));  // untouched
}

TEST(Fields, GlanceAndWindowsStrings) {
    char s[6][DIR_SLOT];
    const std::string font(MAX_FONT_DIR, 'F');
    ASSERT_TRUE(glance_strings("C:\\KRX", font.c_str(), s));
    EXPECT_STREQ("C:\\KRX\\GLANCE.SCR", s[0]);
    EXPECT_EQ(font + "\\STDFONT.15", s[1]);
    EXPECT_EQ(font + "\\SPCFONT.15", s[2]);
    EXPECT_EQ(font + "\\SPCFSUPP.15", s[3]);
    // 25 + 1 + 11 = 37 characters, which with the NUL fill the 38-byte field.
    EXPECT_EQ(37u, strlen(s[3]));
    EXPECT_EQ(font + "\\USRFONT.15M", s[4]);
    EXPECT_STREQ("C:\\KRX\\GTMP.$G$", s[5]);
    EXPECT_FALSE(glance_strings("C:\\KRX", (font + "F").c_str(), s));

    char k[2][49];
    // 35 + 13 characters and the NUL make exactly the 49 bytes of a row of k.
    const std::string win(MAX_WIN95_DIR, 'W');
    ASSERT_TRUE(krx95_strings(win.c_str(), k));
    EXPECT_EQ(win + "\\NOTEPAD.EXE", k[0]);
    EXPECT_EQ(win + "\\EXPLORER.EXE", k[1]);
    EXPECT_FALSE(krx95_strings((win + "W").c_str(), k));
}

TEST(Lookup, DirectoryPartAndBangArgument) {
    char d[DIR_SLOT];
    struct { const char *full, *dir; } cases[] = {
        {"C:\\ET3\\STDFONT.15", "C:\\ET3"},
        {"C:\\STDFONT.15", "C:"},
        {"D:\\WIN\\SUB\\PROGMAN.INI", "D:\\WIN\\SUB"},
        {"PROGMAN.INI", ""},
    };
    // The cut is made at the last backslash, which is dropped too, so a file in a root gives "C:".
    // A bare name gives an empty directory and still counts as success.
    for (auto& c : cases) {
        ASSERT_TRUE(dir_of(c.full, d, sizeof d)) << c.full;
        EXPECT_STREQ(c.dir, d);
    }
    // The directory part is 43 characters here and is refused rather than cut.
    EXPECT_FALSE(dir_of((std::string("C:\\") + std::string(40, 'X') + "\\F").c_str(), d, sizeof d));

    // The "!" counts only as the first character after the blanks, and what follows it does not
    // matter.
    EXPECT_TRUE(skip_logos(" !"));
    EXPECT_TRUE(skip_logos(" !fast"));
    EXPECT_TRUE(skip_logos("!"));
    EXPECT_FALSE(skip_logos(""));
    EXPECT_FALSE(skip_logos(" x!"));
    EXPECT_FALSE(skip_logos(" /!"));
}

TEST(Texts, FilledAndCutToTheirBuffer) {
    char b[24];
    // fill returns the number of characters it stored, unlike snformat, which returns the full
    // length. The whole text would be 24 characters, so one "!" is lost to the NUL.
    EXPECT_EQ(23, fill(b, sizeof b, "%s path: at most %u !!", "Font", 25u));
    EXPECT_STREQ("Font path: at most 25 !", b);  // cut: 23 characters and the NUL
    EXPECT_EQ(10, fill(b, sizeof b, "%u %u %u%%", 0u, 7u, 65535u));
    EXPECT_STREQ("0 7 65535%", b);
    EXPECT_EQ(23, fill(b, sizeof b, "\r\nPATH %s;%%PATH%%\r\n", "C:\\KRX\\A"));
    EXPECT_STREQ("\r\nPATH C:\\KRX\\A;%PATH%\r", b);
    // With room for one byte only the NUL is stored.
    EXPECT_EQ(0, fill(b, 1, "abc"));
    EXPECT_STREQ("", b);
    EXPECT_EQ(4, fill(b, sizeof b, "%s%s%", "ab", "cd"));  // a lone % at the end goes
    EXPECT_STREQ("abcd", b);
}

// The rules of a typed directory, after its trailing backslash is dropped.
TEST(Dirs, TypedDirectoriesAndTheirFaults) {
    struct { const char* typed; bool root_ok; DirFault want; const char* used; } cases[] = {
        {"C:\\KRX", false, DIR_OK, "C:\\KRX"},
        {"c:\\krx\\", false, DIR_OK, "c:\\krx"},               // the trailing backslash goes
        {"D:\\GAMES\\KORVEX.5", false, DIR_OK, "D:\\GAMES\\KORVEX.5"},
        {"C:\\!#$&'()-@", false, DIR_OK, nullptr},              // every mark DOS takes
        {"C:\\^_`{}~", false, DIR_OK, nullptr},
        {"C:\\\x82T\xE9", false, DIR_OK, nullptr},                // bytes from 80h
        {"C:\\\xA4\xA4\xB6W\\\xFF", false, DIR_OK, nullptr},     // a Chinese name; FFh
        {"C:\\\x80\\\xFE.\xE5", false, DIR_OK, nullptr},
        {"C:\\\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\\\xA4\xA4.\xA4\xA4\xA4", false, DIR_OK, nullptr},  // 18 bytes
        {"C:\\\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\\\xA4\xA4\xA4.\xA4\xA4\xA4", false, DIR_LONG, nullptr},
        {"\xC3:\\KRX", false, DIR_DRIVE, nullptr},                // C with the top bit is no drive
        {"KRX", false, DIR_DRIVE, nullptr},
        {"\\KRX", false, DIR_DRIVE, nullptr},
        {"C:KRX", false, DIR_DRIVE, nullptr},                  // relative to C:'s current directory
        {"1:\\KRX", false, DIR_DRIVE, nullptr},
        {"", false, DIR_DRIVE, nullptr},
        {" C:\\KRX", false, DIR_DRIVE, nullptr},
        {"C:", false, DIR_ROOT, nullptr},
        {"C:\\", false, DIR_ROOT, "C:"},
        {"C:\\", true, DIR_OK, "C:"},                          // fonts or Windows in a root
        {"C:\\K*", false, DIR_WILD, nullptr},
        {"C:\\K?X", true, DIR_WILD, nullptr},
        {"C:\\MY KRX", false, DIR_NAME, nullptr},
        {"C:\\KRX%1", false, DIR_NAME, nullptr},              // a batch file would expand it
        {"C:\\A;B", false, DIR_NAME, nullptr},                // would split the search path
        {"C:\\A+B", false, DIR_NAME, nullptr},
        {"C:\\A\"B", false, DIR_NAME, nullptr},
        {"C:\\A<B", false, DIR_NAME, nullptr},
        {"C:\\A|B", false, DIR_NAME, nullptr},
        {"C:\\A[1]", false, DIR_NAME, nullptr},
        {"C:\\A/B", false, DIR_NAME, nullptr},
        {"C:\\A:B", false, DIR_NAME, nullptr},
        {"C:\\A\tB", false, DIR_NAME, nullptr},
        {"C:\\KRX\\\\", false, DIR_NAME, nullptr},             // an empty name at the end
        {"C:\\\\KRX", false, DIR_NAME, nullptr},
        {"C:\\KRX\\..", false, DIR_NAME, nullptr},              // the root again
        {"C:\\.", true, DIR_NAME, nullptr},
        {"C:\\AAAAAAAA\\BB.CCC", false, DIR_OK, nullptr},      // 18
        {"C:\\AAAAAAAA\\BBB.CCC", false, DIR_LONG, nullptr},   // 19
        {"C:\\AAAAAAAA\\BB.CCC\\", false, DIR_OK, nullptr},    // 18 once the backslash goes
    };
    for (auto& c : cases) {
        char d[64];
        strcpy(d, c.typed);
        drop_slash(d);
        EXPECT_EQ(int(c.want), int(check_dir(d, MAX_TARGET, c.root_ok))) << c.typed;
        if (c.used) EXPECT_STREQ(c.used, d) << c.typed;
    }
}

TEST(Dirs, OnlyOneTrailingBackslashGoes) {
    char d[16] = "C:\\KRX\\\\";
    // The second backslash stays, so that check_dir can still refuse the empty name it marks.
    drop_slash(d);
    EXPECT_STREQ("C:\\KRX\\", d);
    char e[4] = "";
    // An empty string has no last character to look at and must come back unchanged.
    drop_slash(e);
    EXPECT_STREQ("", e);
}

// The files that receive fields by position need their fields whole.
TEST(Fields, LeastSourceLengths) {
    // The least length is where the last field ends: its position plus its room, here 13211 + 49 =
    // 13260 bytes.
    EXPECT_EQ(13211 + 49, need_len(F_KRX95));
    EXPECT_EQ(6593 + 38, need_len(F_GLANCE));
    EXPECT_EQ(36 + 63, need_len(F_PIF31));
    EXPECT_EQ(627 + 80, need_len(F_PIF95));
    // Zero means that no least length is asked for.
    for (u8 i : {F_KRX4G, F_KRXZ, F_SETUP, F_BAT, F_ICO, F_GRP, F_SCR}) EXPECT_EQ(0, need_len(i)) << int(i);
}

TEST(Batch, TheTemporaryPathIsReplacedWhole) {
    const char* disk = "@ECHO OFF\r\nkrxsc /fad /w1\r\nLH krx4g A M4 C G X16 H37 L4A W4E #C:\\KRX @PIC# %1 %2 %3 %4\r\n";
    char out[256];
    struct { const char* bat; const char* temp; const char* want; } cases[] = {
        {disk, "D:\\TOOLS\\KORVEX",
         "@ECHO OFF\r\nkrxsc /fad /w1\r\nLH krx4g A M4 C G X16 H37 L4A W4E #D:\\TOOLS\\KORVEX @PIC# %1 %2 %3 %4\r\n"},
        {disk, "C:\\KRX", disk},
        {disk, "", "@ECHO OFF\r\nkrxsc /fad /w1\r\nLH krx4g A M4 C G X16 H37 L4A W4E # @PIC# %1 %2 %3 %4\r\n"},
        {"krx4g #\r\n", "C:\\T", "krx4g #C:\\T\r\n"},     // an empty path, at the line's end
        {"krx4g #OLD", "C:\\T", "krx4g #C:\\T"},             // at the text's end
        {"krx4g X16 H37", "C:\\T", nullptr},                // no temporary path: left alone
        {"#C:\\KRX", "C:\\T", nullptr},                      // "#" only after a blank
        {"krx4g #\xA4\xA4 @\x82.QMB\r\n", "C:\\\x82TUDE", "krx4g #C:\\\x82TUDE @\x82.QMB\r\n"},
        // the batch processor turns %% into %: the tool gets TEMP as it is
        {"krx4g #OLD @PIC#", "C:\\100%\\%A", "krx4g #C:\\100%%\\%%A @PIC#"},
    };
    for (auto& c : cases) {
        u16 n = product::set_temp(c.bat, c.temp, out, sizeof out);
        if (!c.want) {
            EXPECT_EQ(0, n) << c.bat;
            continue;
        }
        EXPECT_STREQ(c.want, out) << c.bat;
        EXPECT_EQ(strlen(c.want), n);
    }
    // One byte short of the result with its NUL: refused, not cut.
    const std::string want = std::string(disk).replace(std::string(disk).find("#C:\\KRX") + 1, 6, "D:\\LONGER");
    EXPECT_EQ(want.size(), product::set_temp(disk, "D:\\LONGER", out, u16(want.size() + 1)));
    EXPECT_EQ(0, product::set_temp(disk, "D:\\LONGER", out, u16(want.size())));
}

// One rule for the setup program and the installer: a TEMP that the setup
// program would refuse never reaches KRX.BAT.
TEST(Batch, TheTempBothProgramsTake) {
    const std::string p37 = "C:\\" + std::string(34, 'T'), pct = "C:\\" + std::string(34, '%');
    struct { std::string temp; int len; bool taken; } cases[] = {
        {"C:\\TMP", 6, true},
        {p37, 37, true},                 // the longest, beside the default texts
        {p37 + "T", 38, false},          // longer than KRX.CFG keeps
        {"", 0, false},                  // set but empty
        {"C:\\TMP", -1, false},         // unset
        {"C:\\MY TMP", 9, false},        // a blank would split the path
        {" C:\\TMP", 7, false},
        {"C:\\A>B", 6, false},           // redirection, pipe, control characters
        {"C:\\A|B", 6, false},
        {"C:\\A\x1a", 5, false},
        {"C:\\100%", 7, true},           // doubled in KRX.BAT
        {pct, 37, false},                // doubled, too long for KRX.BAT's line
    };
    for (auto& c : cases) EXPECT_EQ(c.taken, product::temp_ok(c.temp.c_str(), c.len)) << c.temp;
}

TEST(Batch, ALineIsFoundWholeWithoutRegardToCase) {
    const std::string want = "PATH C:\\KRX;%PATH%";
    struct { const char* text; bool found; } cases[] = {
        {"PATH C:\\KRX;%PATH%\r\n", true},
        {"@echo off\r\npath c:\\krx;%path%\r\nprompt $p$g\r\n", true},
        {"\r\nPATH C:\\KRX;%PATH%", true},                      // the last line without its end
        {"PATH C:\\KRX;%PATH%\x1a", true},
        {"\x1aPATH C:\\KRX;%PATH%\r\n", false},                // after the end mark
        {"PATH C:\\KRX;%PATH% \r\n", false},                    // a blank more
        {"PATH C:\\KRX;%PATH%;D:\\BIN\r\n", false},
        {"REM PATH C:\\KRX;%PATH%\r\n", false},
        {"PATH C:\\KRX\r\n", false},
        {"PATH C:\\KRX2;%PATH%\r\n", false},
        {"", false},
    };
    for (auto& c : cases) {
        LineFinder lf(want.c_str(), u16(want.size()));
        for (const char* p = c.text; *p; ++p) lf.put(*p);
        EXPECT_EQ(c.found, lf.end()) << c.text;
    }
    // Bytes from 80h are compared as they are; only ASCII letters fold.
    const std::string high = "PATH C:\\\x82TUDE\\\xA4\xA4;%PATH%";
    for (auto& c : {std::make_pair("path c:\\\x82tude\\\xA4\xA4;%path%\r\n", true),
                    std::make_pair("PATH C:\\\x90TUDE\\\xA4\xA4;%PATH%\r\n", false),
                    std::make_pair("PATH C:\\\x82TUDE\\\xA4\x84;%PATH%\r\n", false)}) {
        LineFinder lf(high.c_str(), u16(high.size()));
        for (const char* p = c.first; *p; ++p) lf.put(*p);
        EXPECT_EQ(c.second, lf.end()) << c.first;
    }
}

// A copy on the host: the source and target as byte strings, with a read or a
// write that can be cut short or fail at a given block.
struct FakeMover : BlockMover {
    std::vector<u8> src, dst, block = std::vector<u8>(BLOCK);
    size_t at = 0;
    // These keep the size of each call, and their lengths serve as the number of the next block,
    // counted from 0.
    std::vector<u16> reads, writes;
    // -1 equals no block number, so that fault never happens.
    int short_read_at = -1, short_write_at = -1, fail_write_at = -1;
    bool finished = false, fields_fit = true;
    static FakeMover& me(BlockMover* m) { return *static_cast<FakeMover*>(m); }
    static int rd(BlockMover* m, u16 n) {
        FakeMover& f = me(m);
        // The request is halved before it is recorded, so reads then shows the shortened size and
        // not the one asked for.
        if (int(f.reads.size()) == f.short_read_at) n /= 2;
        f.reads.push_back(n);
        // At the end of src fewer bytes, or none, come back, as from a real file. The copy is
        // skipped for none, since an empty vector may have a null data pointer.
        size_t k = std::min<size_t>(n, f.src.size() - f.at);
        if (k) memcpy(f.block.data(), f.src.data() + f.at, k);
        f.at += k;
        return int(k);
    }
    static bool fin(BlockMover* m, u16 n) {
        me(m).finished = true;
        // The mark in the last byte shows which block was completed; a block of 0 or 1 byte is
        // left unmarked.
        if (n >= 2) me(m).block[n - 1] = 'F';
        return me(m).fields_fit;
    }
    static int wr(BlockMover* m, u16 n) {
        FakeMover& f = me(m);
        // A failing write is not recorded, while a short one below is recorded with one byte less.
        // Tests that count writes must allow for this.
        if (int(f.writes.size()) == f.fail_write_at) return -0x1D;
        if (int(f.writes.size()) == f.short_write_at) n -= 1;
        f.writes.push_back(n);
        f.dst.insert(f.dst.end(), f.block.begin(), f.block.begin() + n);
        return n;
    }
    // Without resident the finish hook is null, which stands for a plain copy with no fields to
    // fill.
    FakeMover(size_t size, bool resident = false) : BlockMover{rd, resident ? fin : nullptr, wr} {
        // i * 7 alone would repeat every 256 bytes; adding i >> 8 makes neighbouring runs differ,
        // so a misplaced block shows up.
        for (size_t i = 0; i < size; ++i) src.push_back(u8(i * 7 + (i >> 8)));
    }
};

TEST(Copy, BlocksOf55000AndAFinalBlock) {
    // An empty file still makes one read and one write of 0 bytes, while a size of exactly 55000
    // is not followed by an empty block.
    struct { size_t size; std::vector<u16> blocks; } cases[] = {
        {0, {0}}, {1, {1}}, {55000, {55000}}, {55001, {55000, 1}}, {110001, {55000, 55000, 1}},
    };
    for (auto& c : cases) {
        FakeMover m(c.size);
        MoveResult r = move_blocks(m, u32(c.size));
        EXPECT_EQ(MOVED, r.fault) << c.size;
        EXPECT_EQ(c.blocks, m.reads) << c.size;
        EXPECT_EQ(c.blocks, m.writes) << c.size;
        EXPECT_EQ(m.src, m.dst) << c.size;
    }
}

TEST(Copy, OnlyTheFinalBlockIsCompleted) {
    // 130001 bytes make two blocks of 55000 and a final one of 20001, the only one that may be
    // changed.
    FakeMover m(110001 + 20000, true);
    ASSERT_EQ(MOVED, move_blocks(m, u32(m.src.size())).fault);
    EXPECT_TRUE(m.finished);
    EXPECT_EQ(0, memcmp(m.src.data(), m.dst.data(), 110000));  // the full blocks as they were
    EXPECT_EQ('F', m.dst.back());

    FakeMover none(100, true);
    none.fields_fit = false;
    // The hook runs before the write, so when the fields do not fit the final block never reaches
    // the target. With 100 bytes that is the only block.
    EXPECT_EQ(NO_FIELDS, move_blocks(none, 100).fault);
    EXPECT_TRUE(none.writes.empty());
}

TEST(Copy, StopsAtTheFirstFault) {
    struct { const char* what; int short_read, short_write, fail_write; MoveFault want; size_t writes; } cases[] = {
        {"short read of the second block", 1, -1, -1, READ_SHORT, 1},
        {"full disk on the first block", -1, 0, -1, WRITE_SHORT, 0},
        {"write error on the third block", -1, -1, 2, WRITE_ERROR, 2},
    };
    for (auto& c : cases) {
        // 120000 bytes make blocks of 55000, 55000 and 10000, so each fault number in the table
        // points at a real block.
        FakeMover m(120000);
        m.short_read_at = c.short_read, m.short_write_at = c.short_write, m.fail_write_at = c.fail_write;
        MoveResult r = move_blocks(m, 120000);
        EXPECT_EQ(c.want, r.fault) << c.what;
        // err carries the DOS code only when the write itself failed; short reads and writes leave
        // it at 0.
        EXPECT_EQ(c.want == WRITE_ERROR ? -0x1D : 0, r.err) << c.what;
        // The short write was recorded by the fake, so it is taken off to count only whole blocks.
        EXPECT_EQ(c.writes, m.writes.size() - (c.want == WRITE_SHORT ? 1 : 0)) << c.what;
        EXPECT_LE(m.reads.size(), m.writes.size() + 1) << c.what;  // nothing read past the fault
    }
    // A source shorter than its length said.
    FakeMover m(1000);
    // The read gives 1000 of the 2000 bytes asked for, and that part must not be written.
    EXPECT_EQ(READ_SHORT, move_blocks(m, 2000).fault);
    EXPECT_TRUE(m.writes.empty());
}

// The installer's screen, drawn over its background into a RAM text buffer.
TEST(Screen, ScriptOverBackground) {
    std::vector<u8> ram(textscr::SCREEN_BYTES, 0);
    textscr::Cells cells{ram.data()};
    // The order matters: the script is drawn over the background and leaves it visible beside the
    // windows. The text repeats every GRO_LEN characters, so column 14 of row 6 shows the one at 4
    // * 80 + 13 = 333, modulo GRO_LEN.
    textscr::mk_gro(cells, GRO_TEXT, GRO_LEN);
    textscr::pcolor(cells, MENU_SCRIPT.data());
    // Columns and rows count from 1, and a cell is a character byte followed by its attribute, 160
    // bytes a row. Column 28 of row 1 is at offset 54.
    auto ch = [&](int col, int row) { return char(ram[(row - 1) * 160 + (col - 1) * 2]); };
    auto at = [&](int col, int row) { return ram[(row - 1) * 160 + (col - 1) * 2 + 1]; };
    auto str = [&](int col, int row, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += ch(col + i, row);
        return s;
    };
    EXPECT_EQ("Korvex INSTALL", str(28, 1, 14));
    EXPECT_EQ("version 5.0", str(68, 1, 11));
    EXPECT_EQ("Designed by Ostrand", str(51, 25, 19));
    EXPECT_EQ("Title", str(38, 4, 5));
    EXPECT_EQ("Korvex INSTALL  ver 5.0", str(25, 5, 23));
    EXPECT_EQ("Action", str(38, 8, 6));
    EXPECT_EQ("Korvex INSATLL  Korvex", str(1, 2, 22));
    // The cells lie in pairs on both sides of an edge, so a window or shadow that is one column
    // off fails. In row 4 column 12 is still background and 13 is the window.
    struct { int col, row; u8 attr; } cells_[] = {
        {1, 1, 0x3F},  {80, 1, 0x3F},  {1, 25, 0x3F}, {80, 25, 0x3F}, {12, 4, 0x80}, {13, 4, 0xF4},
        {67, 4, 0xF4}, {68, 4, 0x80},  {13, 5, 0x4F}, {24, 5, 0x4F},  {25, 5, 0x4E}, {67, 5, 0x4F},
        {68, 5, 0x07}, {69, 5, 0x07},  {70, 5, 0x80}, {14, 6, 0x80},  {15, 6, 0x0F}, {69, 6, 0x0F},
        {70, 6, 0x80}, {13, 7, 0x80},  {13, 8, 0xF1}, {67, 8, 0xF1},  {68, 8, 0x80}, {13, 9, 0x1F},
        {67, 19, 0x1F}, {68, 19, 0x07}, {69, 9, 0x07}, {70, 9, 0x80}, {14, 20, 0x80}, {15, 20, 0x07},
        {69, 20, 0x07}, {70, 20, 0x80}, {1, 24, 0x80}, {80, 24, 0x80},
    };
    for (auto& c : cells_) EXPECT_EQ(c.attr, at(c.col, c.row)) << c.col << "," << c.row;
    // The background shows beside the shadow row, counted on from row 2, column 1.
    EXPECT_EQ(GRO_TEXT[((6 - 2) * 80 + 13) % GRO_LEN], ch(14, 6));
}

}  // namespace
