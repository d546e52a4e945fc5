// Any bytes through the picture reader: it must refuse or read, never read
// outside the file or give a picture of another size than it reports.  The
// first byte picks a format's signature to put in front, so that runs get
// past the sniffing and into the structure checks and the decoders.
#include <cstdlib>
#include <cstring>
#include <stb/stb_image.h>
#include "picshow/host/picture_in.h"

// Pictures of more than a million pixels are passed over: a few bytes of PNG or
// GIF can ask for hundreds of megabytes, and decoding them would spend the run
// on memset rather than on the readers' checks (the size limits themselves
// are tested with real files).
static bool too_big_to_fuzz(const std::vector<u8>& f) {
    constexpr long LIMIT = 1L << 20;
    if (f.size() >= 12 && f[0] == 0x0A) {
        long w = long(f[8] | f[9] << 8) - long(f[4] | f[5] << 8) + 1;
        long h = long(f[10] | f[11] << 8) - long(f[6] | f[7] << 8) + 1;
        return w > 0 && h > 0 && w * h > LIMIT;
    }
    // Our run-length BMP reader takes the header's size, which the library
    // cannot tell.
    if (f.size() >= 26 && f[0] == 'B' && f[1] == 'M' && f[14] != 12) {
        long w = int32_t(f[18] | f[19] << 8 | f[20] << 16 | uint32_t(f[21]) << 24);
        long h = int32_t(f[22] | f[23] << 8 | f[24] << 16 | uint32_t(f[25]) << 24);
        if (std::labs(w) * std::labs(h) > LIMIT) return true;
    }
    int w, h, n;
    return stbi_info_from_memory(f.data(), int(f.size()), &w, &h, &n) && long(w) * h > LIMIT;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const char* const heads[] = {"", "\x89PNG\r\n\x1a\n", "GIF89a", "BM", "\xFF\xD8\xFF", "\x0A\x05\x01"};
    const char* head = heads[data[0] % 6];
    std::vector<u8> file(head, head + std::strlen(head));
    file.insert(file.end(), data + 1, data + size);
    if (too_big_to_fuzz(file)) return 0;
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
