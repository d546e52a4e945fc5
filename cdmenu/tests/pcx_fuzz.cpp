// Any file content shown against a RAM screen: every access outside the screen
// or the reader's buffers ends the run (the screen checks, and the sanitizers).
// The first input byte steers past the checks, so that runs reach the rows
// often and not only by luck: bit 0 appends a palette block, bit 1 makes the
// file version 5.
#include <stdio.h>
#include <string.h>
#include <vector>
#include "cdmenu/show.h"
#include "ram_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready;
    if (!ready) ram_reset(), ready = true;
    if (size < 2) return 0;
    std::vector<u8> file(data + 1, data + size);
    if ((data[0] & 2) && file.size() > 1) file[1] = 5;
    if (data[0] & 1) {
        file.push_back(12);
        file.resize(file.size() + 768, u8(data[0]));
    }
    static PcxStream s;
    s.f = fmemopen(file.data(), file.size(), "rb");
    if (!s.f) return 0;
    s.pos = s.len = 0;
    s.at_end = false;
    show_log_len = 0;
    show_pcx_stream(s);
    fclose(s.f);
    return 0;
}
