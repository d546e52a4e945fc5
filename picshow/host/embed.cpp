// picembed: puts a picture into the logo program.
//   picembed [--colors 256|16|2] [--ega] [--fit|--fill] PICTURE OUT.EXE
//     PICTURE (PNG, GIF, BMP, JPEG or PCX) scaled to 640x480 and reduced, into
//     the bare program that the build linked into this tool; --ega takes the
//     16 colours from the EGA's 64, so that the EGA shows them unrounded.
//   picembed [--raw] PROGRAM.EXE PICTURE.PCX OUT.EXE
//     a PCX as it is (its size, its colours) into that program; --raw stores
//     the rows uncoded.
// On any error nothing is written, and OUT.EXE may not be the picture; the
// program may be OUT.EXE itself, to change its picture in place.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include "picshow/host/image.h"
#include "picshow/host/options.h"
#include "picshow/host/out_file.h"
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
    if (!write_output(out_name, out, err)) return fail(out_name, err);
    return 0;
}

struct Options {
    bool raw = false, ega = false;
    Setting colours, fit;  // each as first given
    std::vector<std::string> files;
    bool shaped() const { return colours.value >= 0 || fit.value >= 0; }
};

bool colours_option(const std::string& v, Options& o, std::string& err) {
    if (v != "256" && v != "16" && v != "2") return err = "--colors takes 256, 16 or 2, not " + v, false;
    return o.colours.set(std::stoi(v), "--colors " + v, err);
}

// 0 when the command line is sound, else the exit code after its line.
int parse(int argc, char** argv, Options& o) {
    std::string err;
    for (int a = 1; a < argc && err.empty(); ++a) {
        std::string s = argv[a];
        if (s == "--raw") o.raw = true;
        else if (s == "--fit" || s == "--fill") o.fit.set(s == "--fill", s, err);
        else if (s == "--ega") o.ega = true, o.colours.set(16, s, err);
        else if (s == "--colors" && a + 1 < argc) colours_option(argv[++a], o, err);
        else if (s == "--colors") err = "--colors needs a number: 256, 16 or 2";
        else if (s.rfind("--colors=", 0) == 0) colours_option(s.substr(9), o, err);
        else if (s.size() > 1 && s[0] == '-') return command_line_error("picembed", "unknown option " + s, USAGE);
        else o.files.push_back(s);
    }
    if (!err.empty()) return command_line_error("picembed", err);
    return 0;
}

// Written over by its own reduction, the user's picture would be gone.
int same_as_output(const std::string& in, const std::string& out) {
    if (!same_file(in, out)) return 0;
    return fail(out, "is the picture itself; name another output file");
}

}  // namespace

int picembed(int argc, char** argv) {
    Options o;
    if (int rc = parse(argc, argv, o)) return rc;
    const std::vector<std::string>& files = o.files;
    std::vector<u8> exe, file;
    std::string err;
    if (files.size() == 3 && !o.shaped()) {
        if (int rc = same_as_output(files[1], files[2])) return rc;
        if (!read_file(files[0], exe)) return fail(files[0], std::strerror(errno));
        if (!read_file(files[1], file)) return fail(files[1], std::strerror(errno));
        Image img;
        if (!read_pcx(file, img, err)) return fail(files[1], err);
        return embed(exe, files[0], img, !o.raw, files[2]);
    }
    if (files.size() != 2 || o.raw) return std::fputs(USAGE, stderr), 2;
    if (int rc = same_as_output(files[0], files[1])) return rc;
    if (!bare_program(exe)) return fail("picembed", "this build carries no bare program; name one (second form)");
    if (!read_picture_file(files[0], file, err)) return fail(files[0], err);
    Image img;
    int colours = o.colours.value < 0 ? 256 : o.colours.value;
    Fit fit = o.fit.value == 1 ? Fit::Fill : Fit::Fit;
    if (!convert_picture(file, 640, 480, fit, colours, o.ega, img, err)) return fail(files[0], err);
    // A picture with few runs is smaller stored as it is.
    PicHeader h;
    bool smaller = encode_picture(img, true, h).size() <= encode_picture(img, false, h).size();
    return embed(exe, "the bare program", img, smaller, files[1]);
}
