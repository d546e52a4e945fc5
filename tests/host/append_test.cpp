// Text appended where a file's text ends: at its first Ctrl-Z, nothing it held lost.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <unistd.h>
#include "tests/host/dos_files.h"

namespace {

struct TempFile {
    char path[32] = "/tmp/krx-appendXXXXXX";
    TempFile() { ::close(mkstemp(path)); }
    ~TempFile() { unlink(path); }
    void put(const std::string& s) {
        FILE* f = fopen(path, "wb");
        fwrite(s.data(), 1, s.size(), f);
        fclose(f);
    }
    std::string get() const {
        std::string s;
        FILE* f = fopen(path, "rb");
        for (int c; f && (c = fgetc(f)) != EOF;) s += char(c);
        if (f) fclose(f);
        return s;
    }
};

TEST(Append, TheLineGoesWhereTheTextEnds) {
    using namespace std::string_literals;
    const std::string line = "\r\nPATH C:\\KRX;%PATH%\r\n", long_text(300, 'x');
    struct { std::string file, after; } cases[] = {
        {"", line},
        {"PROMPT $P$G\r\n", "PROMPT $P$G\r\n" + line},
        {"PROMPT $P$G\r\n\x1a", "PROMPT $P$G\r\n" + line},                  // a lone end mark: written over
        {"PROMPT $P$G\r\n\x1a\x1a", "PROMPT $P$G\r\n" + line + "\x1a\x1a"},   // what follows the first stays behind it
        {"PROMPT $P$G\r\n\x1a\r\n", "PROMPT $P$G\r\n" + line + "\x1a\r\n"},
        {"A\x1a" "DEL *.*\r\n", "A" + line + "\x1a" "DEL *.*\r\n"},           // past the end nothing comes to life
        {long_text + "\x1a\x1a", long_text + line + "\x1a\x1a"},             // the mark found past the first read
        {"\x1a", line},
    };
    for (auto& c : cases) {
        TempFile f;
        f.put(c.file);
        EXPECT_EQ(0, dos::append_file(f.path, line.data(), u16(line.size()))) << c.file;
        EXPECT_EQ(c.after, f.get()) << c.file;
    }
    // More behind the mark than an append keeps: the file is left as it was.
    TempFile f;
    const std::string odd = "A\r\n\x1a" + std::string(200, 'z');
    f.put(odd);
    bool opened = false;
    EXPECT_NE(0, dos::append_file(f.path, line.data(), u16(line.size()), opened));
    EXPECT_TRUE(opened);
    EXPECT_EQ(odd, f.get());
}

TEST(Append, AMissingFileIsCreated) {
    TempFile f;
    unlink(f.path);
    EXPECT_EQ(0, dos::append_file(f.path, "X\r\n", 3));
    EXPECT_EQ("X\r\n", f.get());
}

}  // namespace
