// mkpcx: a picture as the CD menu shows it.
//   mkpcx [--fit|--fill] PICTURE OUT.PCX
// PICTURE (PNG, GIF, BMP, JPEG or PCX) scaled to 320x200 and reduced to 256
// colours of the VGA's DAC, written as a version 5 PCX with its palette at the
// end.  On any error nothing is written; OUT.PCX may not be PICTURE.
#include <cstdio>
#include <string>
#include "picshow/host/image.h"
#include "picshow/host/options.h"
#include "picshow/host/out_file.h"
#include "picshow/host/reduce.h"

namespace {

const char USAGE[] = "usage: mkpcx [--fit|--fill] PICTURE OUT.PCX\n";

int fail(const std::string& what, const std::string& why) {
    std::fprintf(stderr, "mkpcx: %s: %s\n", what.c_str(), why.c_str());
    return 1;
}

}  // namespace

int mkpcx(int argc, char** argv) {
    Setting fit;
    std::vector<std::string> files;
    std::string err;
    for (int a = 1; a < argc; ++a) {
        std::string s = argv[a];
        if (s == "--fit" || s == "--fill") {
            if (!fit.set(s == "--fill", s, err)) return command_line_error("mkpcx", err);
        } else if (s.size() > 1 && s[0] == '-') {
            return command_line_error("mkpcx", "unknown option " + s, USAGE);
        } else {
            files.push_back(s);
        }
    }
    if (files.size() != 2) return std::fputs(USAGE, stderr), 2;
    const std::string &in = files[0], &out = files[1];
    if (same_file(in, out)) return fail(out, "is the picture itself; name another output file");
    std::vector<u8> file;
    Image img;
    if (!read_picture_file(in, file, err) ||
        !convert_picture(file, 320, 200, fit.value == 1 ? Fit::Fill : Fit::Fit, 256, false, img, err))
        return fail(in, err);
    if (!write_output(out, write_pcx(img), err)) return fail(out, err);
    return 0;
}
