// pcxcode: a 256-colour PCX file written again by the suite's coder, at its own
// size and in its own colours, for the tests that show such files in the menu.
//   pcxcode IN.PCX OUT.PCX
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include "picshow/host/image.h"

int pcxcode(int argc, char** argv) {
    if (argc != 3) return std::fputs("usage: pcxcode IN.PCX OUT.PCX\n", stderr), 2;
    std::vector<u8> file;
    std::string err;
    Image img;
    const char* name = argv[1];
    if (!read_file(name, file)) err = std::strerror(errno);
    else if (!read_pcx(file, img, err)) {}
    else if (img.depth != 8) err = "not a 256-colour picture";
    else if (!write_file_atomic(argv[2], write_pcx(img))) err = std::strerror(errno), name = argv[2];
    if (err.empty()) return 0;
    std::fprintf(stderr, "pcxcode: %s: %s\n", name, err.c_str());
    return 1;
}
