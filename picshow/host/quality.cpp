// picquality: how close our reductions come to the true-colour picture, next
// to ImageMagick's "convert -colors N" of the same picture.
//   picquality TOOLDIR WORKDIR
// WORKDIR also gets photo-before-after.png: a 320x240 part of the photo-like
// picture and what the VGA shows of it in 256, 16 and 2 colours, two by two,
// pixel for pixel.
// Each picture is reduced by picembed (640x480: 256, 16, 2 colours) and mkpcx
// (320x200: 256) and by ImageMagick; both results go through the VGA's
// six-bit DAC, then all three pictures are blurred slightly (a Gaussian of
// one pixel, as the eye merges a dither) and compared: PSNR in dB, higher is
// closer.  The blur is done in linear light, as neighbouring pixels' light
// mixes; the figure with the blur on gamma-coded values follows in brackets.
// Ends with 1 when ours falls behind at 256 or 16 colours.
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "picshow/host/image.h"
#include "picshow/host/reduce.h"
#include "picshow/host/samples.h"

namespace {

std::string convert_cmd() {
    for (const char* p : {"/usr/bin/convert-im6.q16", "/usr/bin/magick", "/usr/bin/convert"})
        if (access(p, X_OK) == 0) return p;
    return "";
}

bool run(const std::string& cmd) { return std::system(cmd.c_str()) == 0; }

bool write_png(const std::string& path, const Rgb& img) {
    return stbi_write_png(path.c_str(), int(img.width), int(img.height), 3, img.px.data(), int(img.width * 3)) != 0;
}

Rgb shown(const Image& img) {
    Rgb out;
    out.width = img.width, out.height = img.height;
    for (u8 c : img.pixels)
        for (int k = 0; k < 3; ++k) out.px.push_back(dac6(img.palette[3 * c + k]));
    return out;
}

bool load(const std::string& path, Rgb& out) {
    int w, h, n;
    u8* p = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!p) return false;
    out.width = u32(w), out.height = u32(h);
    out.px.assign(p, p + size_t(w) * h * 3);
    stbi_image_free(p);
    for (u8& v : out.px) v = dac6(v);
    return true;
}

float lin(float v) {
    v /= 255;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
float coded(float l) {
    l = std::fmin(std::fmax(l, 0.f), 1.f);
    return 255 * (l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1 / 2.4f) - 0.055f);
}

// Gaussian, sigma one pixel, edges repeated; in linear light or on the
// coded values.
std::vector<float> blurred(const Rgb& img, bool linear) {
    const int R = 3;
    float k[2 * R + 1], sum = 0;
    for (int i = -R; i <= R; ++i) sum += k[i + R] = std::exp(-0.5f * i * i);
    for (float& v : k) v /= sum;
    int w = int(img.width), h = int(img.height);
    std::vector<float> a(img.px.size()), b(img.px.size());
    for (size_t i = 0; i < a.size(); ++i) a[i] = linear ? lin(img.px[i]) : img.px[i];
    auto at = [&](int x, int y) { return (size_t(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)) * 3; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                float s = 0;
                for (int i = -R; i <= R; ++i) s += k[i + R] * a[at(x + i, y) + c];
                b[at(x, y) + c] = s;
            }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                float s = 0;
                for (int i = -R; i <= R; ++i) s += k[i + R] * b[at(x, y + i) + c];
                a[at(x, y) + c] = linear ? coded(s) : s;
            }
    return a;
}

double psnr(const std::vector<float>& a, const std::vector<float>& b) {
    double se = 0;
    for (size_t i = 0; i < a.size(); ++i) se += double(a[i] - b[i]) * (a[i] - b[i]);
    double mse = se / a.size();
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The same w x h part of four pictures (from x0, y0), two by two.
bool write_grid(const std::string& path, const Rgb* four[4], u32 x0, u32 y0, u32 w, u32 h) {
    Rgb grid;
    grid.width = 2 * w, grid.height = 2 * h;
    grid.px.resize(size_t(grid.width) * grid.height * 3);
    for (int q = 0; q < 4; ++q)
        for (u32 y = 0; y < h; ++y)
            std::copy_n(&four[q]->px[((size_t(y0) + y) * four[q]->width + x0) * 3], w * 3,
                        &grid.px[((size_t(y) + (q / 2) * h) * grid.width + (q % 2) * w) * 3]);
    return write_png(path, grid);
}

struct Score {
    double linear, coded;
};
Score score(const Rgb& ref, const Rgb& got) {
    return {psnr(blurred(ref, true), blurred(got, true)), psnr(blurred(ref, false), blurred(got, false))};
}

}  // namespace

int picquality(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: picquality TOOLDIR WORKDIR\n");
        return 2;
    }
    std::string tools = argv[1], work = argv[2], magick = convert_cmd();
    if (magick.empty()) return std::fprintf(stderr, "picquality: ImageMagick is not installed\n"), 1;
    struct Sample {
        const char* name;
        Rgb (*draw)(u32, u32);
    } samples[] = {{"photo", sample_photo}, {"gradients", sample_gradients}, {"edges", sample_edges}};
    // Those that must not fall behind count; the EGA's fixed colours and
    // black and white against a free choice of 16 and 2 are shown for scale.
    struct Case {
        const char* tool;
        u32 w, h;
        int colours;
        const char* option;
        bool counts;
    } cases[] = {{"picembed", 640, 480, 256, "", true},     {"picembed", 640, 480, 16, "", true},
                 {"picembed", 640, 480, 16, "--ega", false}, {"picembed", 640, 480, 2, "", false},
                 {"mkpcx", 320, 200, 256, "", true}};
    bool behind = false;
    Rgb photo[4];
    std::printf("%-10s %-14s %7s  %-16s %-16s %s\n", "picture", "tool", "colours", "ours dB", "ImageMagick dB",
                "ours - theirs");
    for (const Sample& s : samples)
        for (const Case& c : cases) {
            Rgb ref = s.draw(c.w, c.h);
            std::string base = work + "/" + s.name + "-" + std::to_string(c.w), png = base + ".png";
            std::string ours = base + "-" + std::to_string(c.colours) + c.option + (c.w == 640 ? ".exe" : ".pcx");
            std::string theirs = base + "-" + std::to_string(c.colours) + "-im.png";
            if (!write_png(png, ref)) return std::perror(png.c_str()), 1;
            std::string cmd = tools + "/" + c.tool + (c.w == 640 ? " --colors " + std::to_string(c.colours) : "");
            cmd += std::string(" ") + c.option;
            if (!run(cmd + " " + png + " " + ours) ||
                !run(magick + " " + png + " -colors " + std::to_string(c.colours) + " " + theirs))
                return std::fprintf(stderr, "picquality: a reduction of %s failed\n", s.name), 1;
            std::vector<u8> file;
            Image img;
            std::string err;
            bool ok = read_file(ours, file) && (c.w == 640 ? read_embedded(file, img, err) : read_pcx(file, img, err));
            Rgb im;
            if (!ok || !load(theirs, im)) return std::fprintf(stderr, "picquality: cannot read back %s\n", s.name), 1;
            Rgb mine = shown(img);
            Score a = score(ref, mine), b = score(ref, im);
            if (s.draw == sample_photo && c.w == 640 && !*c.option)
                photo[0] = ref, photo[c.colours == 256 ? 1 : c.colours == 16 ? 2 : 3] = mine;
            bool lost = c.counts && (a.linear < b.linear || a.coded < b.coded);
            behind = behind || lost;
            std::string tool = std::string(c.tool) + " " + c.option;
            std::printf("%-10s %-14s %7d  %6.2f (%6.2f)  %6.2f (%6.2f)  %+6.2f (%+6.2f)%s\n", s.name, tool.c_str(),
                        c.colours, a.linear, a.coded, b.linear, b.coded, a.linear - b.linear, a.coded - b.coded,
                        lost ? "  BEHIND" : c.counts ? "" : "  (for scale)");
        }
    const Rgb* four[4] = {&photo[0], &photo[1], &photo[2], &photo[3]};
    if (!write_grid(work + "/photo-before-after.png", four, 300, 120, 320, 240)) return std::perror(work.c_str()), 1;
    std::printf(behind ? "ours falls behind ImageMagick\n" : "ours >= ImageMagick on every picture at 256 and 16 colours\n");
    return behind ? 1 : 0;
}
