// picembed: puts a PCX picture into a built picshow program.
//   picembed [--raw] PROGRAM.EXE PICTURE.PCX OUT.EXE
// --raw stores the rows uncoded.  On any error nothing is written.
#include <cstdio>
#include <cstring>
#include "picshow/host/image.h"

int picembed(int argc, char** argv) {
    bool rle = true;
    int a = 1;
    if (a < argc && !std::strcmp(argv[a], "--raw")) rle = false, ++a;
    if (argc - a != 3) {
        std::fprintf(stderr, "usage: picembed [--raw] PROGRAM.EXE PICTURE.PCX OUT.EXE\n");
        return 2;
    }
    std::vector<u8> exe, pcx, out;
    if (!read_file(argv[a], exe)) return std::perror(argv[a]), 1;
    if (!read_file(argv[a + 1], pcx)) return std::perror(argv[a + 1]), 1;
    Image img;
    std::string err;
    if (!read_pcx(pcx, img, err)) {
        std::fprintf(stderr, "picembed: %s: %s\n", argv[a + 1], err.c_str());
        return 1;
    }
    if (!embed_picture(exe, img, rle, out, err)) {
        std::fprintf(stderr, "picembed: %s: %s\n", argv[a], err.c_str());
        return 1;
    }
    if (!write_file_atomic(argv[a + 2], out)) return std::perror(argv[a + 2]), 1;
    return 0;
}
