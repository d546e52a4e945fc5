// mkboot's texts byte for byte, its key test and its copy command lines.
#include <gtest/gtest.h>
#include <string>
#include "mkboot/boot.h"

namespace {

struct StrSink : Sink {
    std::string s;
    StrSink() : Sink{[](Sink* self, char c) { static_cast<StrSink*>(self)->s += c; }} {}
};

std::string rep(char c, int n) { return std::string(size_t(n), c); }

TEST(Mkboot, IntroIsTheBoxedBannerThenThePrompt) {
    StrSink o;
    boot::intro(o);
    const std::string top = "\xDA" + rep('\xC4', 57) + "\xBF";
    const std::string mid = "\xB3" + rep(' ', 14) + "Creat Boot Disk utility  v1.0" + rep(' ', 14) + "\xB3";
    const std::string bot = "\xC0" + rep('\xC4', 35) + " Designed by Ostrand \xC4\xD9";
    EXPECT_EQ(59u, top.size());
    EXPECT_EQ(59u, mid.size());
    EXPECT_EQ(59u, bot.size());
    EXPECT_EQ("\r\n" + top + "\r\n" + mid + "\r\n" + bot + "\r\n\r\n" +
                  "Drive A will be FORMAT!! press [C] to continue...",
              o.s);
}

TEST(Mkboot, FramedMessageHasBellShadesAndTwoBreaks) {
    StrSink o;
    boot::framed(o, boot::SOURCES[0].missing);
    EXPECT_EQ("\a\r\n\xB0\xB1\xB2\xDB Can't find COMMAND.COM, please copy it to the BOOT DISK by "
              "yourself! \xDB\xB2\xB1\xB0\r\n\r\n",
              o.s);
    // The drivers' messages end in two exclamation marks, the interpreter's in one.
    EXPECT_STREQ("Can't find HIMEM.SYS, please copy it to the BOOT DISK by yourself!!", boot::SOURCES[1].missing);
    EXPECT_STREQ("Can't find MOUSE.COM, please copy it to the BOOT DISK by yourself!!", boot::SOURCES[2].missing);
}

TEST(Mkboot, OnlyTheCKeyConfirmsWhateverTheShiftStateButCtrl) {
    struct {
        u16 key;
        bool yes;
    } cases[] = {
        {0x2E63, true},   // c
        {0x2E43, true},   // C
        {0x2E03, false},  // Ctrl+C: the user's way of saying stop
        {0x0000, false},  // Ctrl+Break
        {0x2E00, true},   // Alt+C
        {0x1C0D, false},  // Enter
        {0x011B, false},  // Esc
        {0x1F73, false},  // s
        {0x0063, false},  // a "c" with no scan code (typed by Alt+digits)
        {0x2F76, false},  // v, the key beside C
    };
    for (auto& c : cases) EXPECT_EQ(c.yes, boot::confirmed(c.key)) << std::hex << c.key;
}

TEST(Mkboot, FormattedWhenTheMarkerIsGoneOrAnUnmarkedDiskNowReads) {
    constexpr int FOUND = 0, GONE = dos::E_NOFILE, NONE = dos::E_NOMORE, NOT_READY = -0x15, GENERAL = -0x1F;
    struct {
        bool marked;
        int marker, root;
        bool yes;
    } cases[] = {
        {true, GONE, NONE, true},          // formatted, the root empty
        {true, GONE, FOUND, true},         // formatted with the system on it
        {true, FOUND, FOUND, false},       // FORMAT missing or failed
        {true, GENERAL, GENERAL, false},   // the disk no longer reads
        {true, dos::E_NOPATH, NONE, false},
        {false, GONE, NONE, true},         // an unformatted disk, formatted now
        {false, GONE, GONE, true},
        {false, GONE, FOUND, true},        // a write-protected one (the copies will say so)
        {false, NOT_READY, NOT_READY, false},
        {false, GENERAL, GENERAL, false},  // still unformatted
    };
    for (auto& c : cases) EXPECT_EQ(c.yes, boot::formatted(c.marked, c.marker, c.root)) << c.marked << " " << c.marker << " " << c.root;
}

TEST(Mkboot, CopyCommandNamesSourceThenDriveA) {
    char cmd[boot::CMD_SIZE];
    ASSERT_TRUE(boot::copy_cmd(cmd, sizeof cmd, "c:\\command.com"));
    EXPECT_STREQ("copy c:\\command.com a:", cmd);
    ASSERT_TRUE(boot::copy_cmd(cmd, sizeof cmd, "C:\\DOS\\HIMEM.SYS"));
    EXPECT_STREQ("copy C:\\DOS\\HIMEM.SYS a:", cmd);
}

TEST(Mkboot, LongSourceFitsUpToTheInterpretersTailAndIsRefusedBeyond) {
    // 52 characters no longer fit a 60-byte line; ours takes what " /c " leaves.
    const size_t most = boot::CMD_SIZE - 1 - 5 - 3;
    EXPECT_EQ(126u, 4 + boot::CMD_SIZE - 1);
    for (size_t len : {size_t(52), most}) {
        char cmd[boot::CMD_SIZE];
        std::string src = "C:\\" + rep('D', int(len - 3));
        ASSERT_TRUE(boot::copy_cmd(cmd, sizeof cmd, src.c_str())) << len;
        EXPECT_EQ("copy " + src + " a:", cmd);
    }
    // One more, or a source of any length in a small buffer: refused, nothing
    // written past the buffer (ASan watches the heap copy's end).
    for (size_t size : {size_t(boot::CMD_SIZE), size_t(6), size_t(1)}) {
        char* cmd = new char[size];
        std::string src = "C:\\" + rep('D', int(most - 2));
        EXPECT_FALSE(boot::copy_cmd(cmd, u16(size), src.c_str()));
        EXPECT_STREQ("", cmd);
        delete[] cmd;
    }
}

TEST(Mkboot, BootFilesHoldExactlyTheirLinesInCrLf) {
    EXPECT_STREQ("a:\\config.sys", boot::BOOT_FILES[0].path);
    EXPECT_STREQ("DOS=HIGH\r\nDEVICE=HIMEM.SYS\r\n", boot::BOOT_FILES[0].text);
    EXPECT_STREQ("a:\\autoexec.bat", boot::BOOT_FILES[1].path);
    EXPECT_STREQ("PATH C:\\KRX\r\nPROMPT $P$G\r\nMOUSE\r\n", boot::BOOT_FILES[1].text);
}

}  // namespace
