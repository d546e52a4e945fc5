// mkpcx: a picture as the CD menu shows it.
//   mkpcx [--fit|--fill] PICTURE OUT.PCX
// PICTURE (PNG, GIF, BMP, JPEG or PCX) scaled to 320x200 and reduced to 256
// colours of the VGA's DAC, written as a version 5 PCX with its palette at the
// end.  On any error nothing is written.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include "picshow/host/image.h"
#include "picshow/host/reduce.h"

int mkpcx(int argc, char** argv) {
    Fit fit = Fit::Fit;
    std::vector<std::string> files;
    for (int a = 1; a < argc; ++a) {
        std::string s = argv[a];
        if (s == "--fit" || s == "--fill") fit = s == "--fit" ? Fit::Fit : Fit::Fill;
        else if (s.size() > 1 && s[0] == '-') files.clear(), a = argc;
        else files.push_back(s);
    }
    if (files.size() != 2) {
        std::fputs("usage: mkpcx [--fit|--fill] PICTURE OUT.PCX\n", stderr);
        return 2;
    }
    std::vector<u8> file;
    std::string err;
    Image img;
    if (read_picture_file(files[0], file, err)) convert_picture(file, 320, 200, fit, 256, false, img, err);
    if (err.empty() && !write_file_atomic(files[1], write_pcx(img))) files[0] = files[1], err = std::strerror(errno);
    if (err.empty()) return 0;
    std::fprintf(stderr, "mkpcx: %s: %s\n", files[0].c_str(), err.c_str());
    return 1;
}
