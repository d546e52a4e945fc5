// picembed: puts a picture into the logo program.
//   picembed [--colors 256|16|2] [--ega] [--fit|--fill] PICTURE OUT.EXE
//     PICTURE (PNG, GIF, BMP, JPEG or PCX) scaled to 640x480 and reduced, into
//     the bare program that the build linked into this tool; --ega takes the
//     16 colours from the EGA's 64, so that the EGA shows them unrounded.
//   picembed [--raw] PROGRAM.EXE PICTURE.PCX OUT.EXE
//     a PCX as it is (its size, its colours) into that program; --raw stores
//     the rows uncoded.
// On any error nothing is written.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "picshow/host/image.h"
#include "picshow/host/reduce.h"

namespace {

const char USAGE[] =
    "usage: picembed [--colors 256|16|2] [--ega] [--fit|--fill] PICTURE OUT.EXE\n"
    "       picembed [--raw] PROGRAM.EXE PICTURE.PCX OUT.EXE\n";

int fail(const std::string& what, const std::string& why) {
    std::fprintf(stderr, "picembed: %s: %s\n", what.c_str(), why.c_str());
    return 1;
}

int embed(const std::vector<u8>& exe, const std::string& exe_name, const Image& img, bool rle,
          const std::string& out_name) {
    std::vector<u8> out;
    std::string err;
    if (!embed_picture(exe, img, rle, out, err)) return fail(exe_name, err);
    if (!write_file_atomic(out_name, out)) return fail(out_name, std::strerror(errno));
    return 0;
}

}  // namespace

int picembed(int argc, char** argv) {
    bool rle = true, raw_given = false, shaped = false, ega = false;
    int colours = 256;
    Fit fit = Fit::Fit;
    std::vector<std::string> files;
    for (int a = 1; a < argc; ++a) {
        std::string s = argv[a];
        if (s == "--raw") rle = false, raw_given = true;
        else if (s == "--fit" || s == "--fill") fit = s == "--fit" ? Fit::Fit : Fit::Fill, shaped = true;
        else if (s == "--ega") ega = shaped = true, colours = 16;
        else if (s == "--colors" && a + 1 < argc) colours = std::atoi(argv[++a]), shaped = true;
        else if (s.rfind("--colors=", 0) == 0) colours = std::atoi(s.c_str() + 9), shaped = true;
        else if (s.size() > 1 && s[0] == '-') return std::fputs(USAGE, stderr), 2;
        else files.push_back(s);
    }
    if ((colours != 256 && colours != 16 && colours != 2) || (ega && colours != 16)) {
        std::fprintf(stderr, "picembed: --colors takes 256, 16 or 2 (--ega: 16)\n");
        return 2;
    }
    std::vector<u8> exe, file;
    std::string err;
    if (files.size() == 3 && !shaped) {
        if (!read_file(files[0], exe)) return fail(files[0], std::strerror(errno));
        if (!read_file(files[1], file)) return fail(files[1], std::strerror(errno));
        Image img;
        if (!read_pcx(file, img, err)) return fail(files[1], err);
        return embed(exe, files[0], img, rle, files[2]);
    }
    if (files.size() != 2 || raw_given) return std::fputs(USAGE, stderr), 2;
    if (!bare_program(exe)) return fail("picembed", "this build carries no bare program; name one (second form)");
    if (!read_picture_file(files[0], file, err)) return fail(files[0], err);
    Image img;
    if (!convert_picture(file, 640, 480, fit, colours, ega, img, err)) return fail(files[0], err);
    // A picture with few runs is smaller stored as it is.
    PicHeader h;
    bool smaller = encode_picture(img, true, h).size() <= encode_picture(img, false, h).size();
    return embed(exe, "the bare program", img, smaller, files[1]);
}
