// Any bytes through the picture reader: it must refuse or read, never read
// outside the file or give a picture of another size than it reports.  The
// first byte picks a format's signature to put in front, so that runs get
// past the sniffing and into the structure checks and the decoders.
#include <cstdlib>
#include <cstring>
#include "picshow/host/picture_in.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const char* const heads[] = {"", "\x89PNG\r\n\x1a\n", "GIF89a", "BM", "\xFF\xD8\xFF", "\x0A\x05\x01"};
    const char* head = heads[data[0] % 6];
    std::vector<u8> file(head, head + std::strlen(head));
    file.insert(file.end(), data + 1, data + size);
    Rgb rgb;
    std::string err;
    if (read_picture(file, rgb, err)) {
        if (rgb.px.size() != size_t(rgb.width) * rgb.height * 3 || rgb.width == 0) std::abort();
        if (rgb.width <= 64 && rgb.height <= 64) fit_picture(rgb, 32, 20, (data[0] & 8) ? Fit::Fill : Fit::Fit);
    } else if (err.empty() || err.find('\n') != std::string::npos) {
        std::abort();
    }
    return 0;
}
