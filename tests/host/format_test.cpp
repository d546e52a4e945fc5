// The formatter against the C library's printf for the forms the programs use.
#include <gtest/gtest.h>
#include <climits>
#include <cstdio>
#include "dos/format.h"

namespace {

// Runs the formatter and the host's snprintf on the same formats and arguments and compares the
// texts, then checks by hand the cases where a plain comparison is not enough: cut buffers, huge
// widths and broken formats. A Case holds one value of each kind, and the test picks from them the
// arguments its format needs. Most texts come through ours, while the tests of length and cutting
// call snformat directly.
struct Case {
    const char* fmt;
    int i;
    unsigned u;
    const char* s;
};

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

TEST(Format, MatchesPrintfForTheFormsInUse) {
    const Case cases[] = {
        {"%d|%u|%s", -42, 7, "abc"},
        {"%5d|%-5d|%05d", -42, 0, ""},
        {"%x %X %02X %04x", 0, 0xBEEF, ""},
        {"[%8s][%-8s]", 0, 0, "krx"},
        {"%c%c", 'A', 'B', ""},
        {"%.3s|%%|%d", 12345, 0, "abcdef"},
        {"%d %u", -2147483647 - 1, 4294967295u, ""},
    };
    for (const Case& c : cases) {
        char want[128];
        // Each case picks its arguments by the conversions it names.
        std::string f = c.fmt;
        // Varargs carry no types, so each format needs a call with exactly its arguments. The
        // chain below must pick the same ones, or the comparison means nothing.
        if (f == "%d|%u|%s") snprintf(want, sizeof want, c.fmt, c.i, c.u, c.s);
        else if (f == "%5d|%-5d|%05d") snprintf(want, sizeof want, c.fmt, c.i, c.i, c.i);
        else if (f == "%x %X %02X %04x") snprintf(want, sizeof want, c.fmt, c.u, c.u, 5u, 0xAu);
        else if (f == "[%8s][%-8s]") snprintf(want, sizeof want, c.fmt, c.s, c.s);
        else if (f == "%c%c") snprintf(want, sizeof want, c.fmt, c.i, c.i + 1);
        else if (f == "%.3s|%%|%d") snprintf(want, sizeof want, c.fmt, c.s, c.i);
        else snprintf(want, sizeof want, c.fmt, c.i, c.u);
        std::string got;
        if (f == "%d|%u|%s") got = ours(c.fmt, c.i, c.u, c.s);
        else if (f == "%5d|%-5d|%05d") got = ours(c.fmt, c.i, c.i, c.i);
        else if (f == "%x %X %02X %04x") got = ours(c.fmt, c.u, c.u, 5u, 0xAu);
        else if (f == "[%8s][%-8s]") got = ours(c.fmt, c.s, c.s);
        else if (f == "%c%c") got = ours(c.fmt, c.i, c.i + 1);
        else if (f == "%.3s|%%|%d") got = ours(c.fmt, c.s, c.i);
        else got = ours(c.fmt, c.i, c.u);
        EXPECT_EQ(want, got) << c.fmt;
    }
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
