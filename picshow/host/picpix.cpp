// picpix: the picture a logo program carries, as the tests expect to see it.
//   picpix PROGRAM.EXE OUT.PIX
// Decoded by the same reader as the embedding tool's, so `make run` and
// `make show` compare the screen with whatever logo the file holds.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include "picshow/host/image.h"

int picpix(int argc, char** argv) {
    if (argc != 3) return std::fputs("usage: picpix PROGRAM.EXE OUT.PIX\n", stderr), 2;
    std::vector<u8> exe;
    std::string err;
    Image img;
    if (!read_file(argv[1], exe)) err = std::strerror(errno);
    else if (!read_embedded(exe, img, err)) {}
    else if (!write_file_atomic(argv[2], write_pix(img))) err = std::strerror(errno), argv[1] = argv[2];
    if (err.empty()) return 0;
    std::fprintf(stderr, "picpix: %s: %s\n", argv[1], err.c_str());
    return 1;
}
