// Text for DOS handles: CR LF line ends, and whole buffers handed to DOS.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>
#include "dos/format.h"
#include "tests/host/dos_files.h"

namespace {

// What the sink handed to DOS for the text, and in how many writes.
std::string through_sink(const std::string& s, bool as_text, unsigned& writes) {
    char path[] = "/tmp/krx_out_XXXXXX";
    int h = mkstemp(path);
    dos_write_calls = 0;
    {
        HandleSink o(h, as_text);
        format(o, "%s", s.c_str());
    }
    writes = dos_write_calls;
    close(h);
    std::ifstream f(path, std::ios::binary);
    std::stringstream got;
    got << f.rdbuf();
    unlink(path);
    return got.str();
}

TEST(HandleSink, TextGetsCrLfLineEndsAndDosWholeBuffers) {
    const std::string y300(300, 'y');
    unsigned writes;
    EXPECT_EQ("one\r\n\r\n" + y300 + "\r\n", through_sink("one\n\n" + y300 + "\n", true, writes));
    EXPECT_EQ(3u, writes);  // 309 bytes: two full buffers and the rest
    EXPECT_EQ("a\r\nb\n", through_sink("a\r\nb\n", false, writes));
    EXPECT_EQ(1u, writes);
    EXPECT_EQ("", through_sink("", true, writes));
    EXPECT_EQ(0u, writes);
}

}  // namespace
