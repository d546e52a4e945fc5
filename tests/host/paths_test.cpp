// Directory lists and joins.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "dos/paths.h"

namespace {

std::vector<std::string> dirs(const char* list, unsigned size = 80) {
    std::vector<std::string> out;
    char dir[80];
    // The loop has no step of its own: next_dir must move p past each entry it takes. A size above
    // 80 would overrun dir.
    for (const char* p = list; paths::next_dir(p, dir, size);) out.push_back(dir);
    return out;
}

TEST(Paths, ListSkipsEmptyAndOverlongEntries) {
    using V = std::vector<std::string>;
    EXPECT_EQ(V({"C:\\DOS", "D:\\BIN"}), dirs("C:\\DOS;;D:\\BIN;"));
    EXPECT_EQ(V(), dirs(""));
    EXPECT_EQ(V(), dirs(";;"));
    // Eight letters need nine bytes with the terminator, so the entry is dropped whole, not cut,
    // and the scan goes on to B.
    EXPECT_EQ(V({"B"}), dirs("AAAAAAAA;B", 8));
    EXPECT_EQ(V({"AAAAAAA"}), dirs("AAAAAAA", 8));  // exactly fits with its terminator
    EXPECT_EQ(V({"C:\\\x82T\xE9", "\xFF:\\\xA4\xA4"}), dirs("C:\\\x82T\xE9;\xFF:\\\xA4\xA4"));
}

TEST(Paths, JoinAddsOneBackslash) {
    char out[16];
    struct {
        const char *dir, *name, *want;
    } cases[] = {
        {"C:\\DOS", "X.COM", "C:\\DOS\\X.COM"},
        {"C:\\", "X.COM", "C:\\X.COM"},
        {"C:", "X.COM", "C:X.COM"},
        {"", "X.COM", "X.COM"},
        {"C:\\\xA4\xA4", "\xFF\x82.COM", "C:\\\xA4\xA4\\\xFF\x82.COM"},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(paths::join(c.dir, c.name, out, sizeof out));
        EXPECT_STREQ(c.want, out);
    }
    // The full path is 10 + 1 + 8 = 19 characters; out keeps the first 15 and a terminator even
    // though join reports failure.
    EXPECT_FALSE(paths::join("C:\\LONGDIR", "NAME.EXT", out, sizeof out));
    EXPECT_EQ(15u, strlen(out));
}

TEST(Paths, DirLenIncludesTheLastBackslash) {
    // The length is also the offset at which the file name starts, 0 when there is no directory.
    EXPECT_EQ(7u, paths::dir_len("C:\\KRX\\KRXSETUP.EXE"));
    EXPECT_EQ(0u, paths::dir_len("KRXSETUP.EXE"));
    EXPECT_EQ(7u, paths::dir_len("C:\\\xA4\xA4\x82\\\xFF.EXE"));
}

}  // namespace
