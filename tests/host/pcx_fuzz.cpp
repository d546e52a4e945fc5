// Any file content shown against a RAM screen: every access outside the screen
// or the reader's buffers ends the run (the screen checks, and the sanitizers).
// The first input byte steers past the checks, so that runs reach the rows
// often and not only by luck: bit 0 appends a palette block, bit 1 makes the
// file version 5.  The reader's time grows with rows times row length (200
// rows of 32,767 bytes are 6.5 MB of stores, milliseconds a run), so bits 2
// to 7 bound that product without losing a path: all set, the row length is
// the header's and at most four rows are read; otherwise the row length is
// cut to its low 9 bits, which still passes the clip boundary of the last
// rows (room 320, a row of 258).
#include <vector>
#include "cdmenu/show.h"
#include "tests/host/ram_screen.h"
#include "tests/host/dos_files.h"

namespace {

u16 get16(const std::vector<u8>& f, size_t at) { return u16(f[at] | f[at + 1] << 8); }
void put16(std::vector<u8>& f, size_t at, u16 v) { f[at] = u8(v), f[at + 1] = u8(v >> 8); }

// Header offsets: miny, maxy, bytes.
constexpr size_t MINY = 6, MAXY = 10, BYTES = 66;

void bound_work(std::vector<u8>& f, u8 steer) {
    if (f.size() < BYTES + 2) return;
    if ((steer & 0xFC) == 0xFC) {
        u16 miny = get16(f, MINY);
        put16(f, MAXY, u16(miny + ((get16(f, MAXY) - miny) & 3)));
    } else {
        put16(f, BYTES, get16(f, BYTES) & 0x1FF);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready;
    if (!ready) ram_reset(), ready = true;
    if (size < 2) return 0;
    static std::vector<u8> file;
    file.assign(data + 1, data + size);
    if ((data[0] & 2) && file.size() > 1) file[1] = 5;
    if (data[0] & 1) {
        file.push_back(12);
        file.resize(file.size() + 768, u8(data[0]));
    }
    bound_work(file, data[0]);
    static PcxStream s;
    s.h = memory_file(file.data(), file.size());
    if (s.h < 0) return 0;
    s.pos = s.len = 0;
    s.at_end = false;
    show_log_len = 0;
    show_pcx_stream(s);
    dos::close(s.h);
    return 0;
}
