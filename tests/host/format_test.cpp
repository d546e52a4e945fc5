// The formatter against the C library's printf for the forms the programs use.
#include <gtest/gtest.h>
#include <climits>
#include <cstdio>
#include "dos/format.h"

namespace {

// Goes through the va_list entry point; the result is cut at 127 characters, so longer texts need
// their own buffer.
std::string ours(const char* fmt, ...) {
    char buf[128];
    va_list ap;
    va_start(ap, fmt);
    vsnformat(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

// Ours and the C library's printf of the same format and arguments.
template <class... A>
void like_printf(const char* fmt, A... a) {
    char want[128];
    snprintf(want, sizeof want, fmt, a...);
    EXPECT_EQ(want, ours(fmt, a...)) << fmt;
}

TEST(Format, MatchesPrintfForTheFormsInUse) {
    like_printf("%d|%u|%s", -42, 7u, "abc");
    like_printf("%5d|%-5d|%05d", -42, -42, -42);
    like_printf("%5d|%-5d|%05d", 0, 0, 0);
    like_printf("%x %X %02X %04x", 0u, 0xBEEFu, 5u, 0xAu);
    like_printf("[%8s][%-8s]", "krx", "krx");
    like_printf("[%8s][%s]", "", "");
    like_printf("%c%c", 'A', 0x82);  // a code page byte is a character too
    like_printf("%.3s|%%|%d", "abcdef", 12345);
    like_printf("%d %u", -2147483647 - 1, 4294967295u);
    like_printf("%s", "\x82TUDE \xA4\xA4 \xFF");
}

TEST(Format, StarWidthAndLongArguments) {
    EXPECT_EQ("[   ab]", ours("[%*s]", 5, "ab"));
    // A negative star width means left-justified in its absolute value, as in printf.
    EXPECT_EQ("[ab   ]", ours("[%*s]", -5, "ab"));
    EXPECT_EQ("70000 11170", ours("%ld %lX", 70000L, 0x11170UL));
}

TEST(Format, BufferIsCutAndTerminated) {
    char buf[6];
    // The return value is the full length, 11, though only five characters and the NUL fit.
    EXPECT_EQ(11u, snformat(buf, sizeof buf, "hello %s", "world"));
    EXPECT_STREQ("hello", buf);
    char one[1] = {'x'};
    EXPECT_EQ(3u, snformat(one, 1, "abc"));
    EXPECT_EQ(0, one[0]);
}

TEST(Format, WildWidthsAreHeldToTheLargestField) {
    char buf[8];
    EXPECT_EQ(9999u, snformat(buf, sizeof buf, "%6666666666661d", 1));  // found by the fuzzer
    // INT_MIN has no positive counterpart in an int, so negating it plainly would overflow; the
    // width is held to 9999 and the field stays left-justified.
    EXPECT_EQ(9999u, snformat(buf, sizeof buf, "%*d", INT_MIN, 1));
    EXPECT_STREQ("1      ", buf);
    EXPECT_EQ(2u + 9999u, snformat(buf, sizeof buf, "%.99999999999s%*s", "ab", INT_MAX, ""));
}

TEST(Format, TrailingPercentEndsTheText) {
    EXPECT_EQ("ab", ours("ab%"));
    // The cast makes sure a pointer is passed through the varargs.
    EXPECT_EQ("(null)", ours("%s", (const char*)nullptr));
}

}  // namespace
