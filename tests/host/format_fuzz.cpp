// Any format string with a fixed set of arguments stays inside the buffer.
#include <cstdint>
#include <cstring>
#include <string>
#include "dos/format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 512) return 0;
    // Sixteen arguments are passed: more conversions would read past them.
    size_t conversions = 0;
    for (size_t i = 0; i < size; ++i) conversions += data[i] == '%';
    if (conversions > 8) return 0;
    // %s must be given a string: replace every conversion letter that would read
    // a pointer by one that reads an int, so the fuzzer tests the formatter and
    // not the misuse of varargs.
    std::string fmt(reinterpret_cast<const char*>(data), size);
    for (char& c : fmt)
        if (c == 's' || c == 'n' || c == 'p') c = 'd';
        else if (c == '*') c = '1';
    char buf[64];
    snformat(buf, sizeof buf, fmt.c_str(), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    return strlen(buf) < sizeof buf ? 0 : 1;
}
