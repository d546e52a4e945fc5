// libimagequant picks the palette on the DAC's six-bit grid and dithers the
// picture to it; for black and white and for the EGA's colours it is given
// the palette and only dithers.  (Measured by picquality against our own
// error diffusion in linear light too: libimagequant's was closer for every
// picture at 256 and 16 colours, and for most at 2.)
#include "picshow/host/reduce.h"
#include <libimagequant.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// ---- 16 of the EGA's 64 ---------------------------------------------------

// The picture's colours, counted in bins of 5 bits a component, each bin at
// the mean of its colours in gamma-coded values.
struct Bin {
    float r, g, b, n;
};
std::vector<Bin> histogram(const Rgb& in) {
    std::vector<Bin> bins(32768, Bin{0, 0, 0, 0});
    for (size_t i = 0; i < in.px.size(); i += 3) {
        const u8* p = &in.px[i];
        Bin& b = bins[size_t(p[0] >> 3) << 10 | size_t(p[1] >> 3) << 5 | size_t(p[2] >> 3)];
        b.r += p[0], b.g += p[1], b.b += p[2], b.n += 1;
    }
    std::vector<Bin> used;
    for (Bin& b : bins)
        if (b.n > 0) used.push_back({b.r / b.n / 255, b.g / b.n / 255, b.b / b.n / 255, b.n});
    return used;
}

// Sixteen EGA colours that leave the least error over the histogram: grown
// one at a time, then improved by swaps until no swap helps.  Each bin keeps
// its nearest and second-nearest chosen colour, so a trial costs one pass.
std::vector<int> pick_ega(const std::vector<Bin>& bins, int want) {
    const int N = 64;
    size_t nb = bins.size();
    std::vector<float> d(nb * N);
    for (size_t b = 0; b < nb; ++b)
        for (int c = 0; c < N; ++c) {
            float dr = bins[b].r - EGA_LEVEL[c >> 4] / 255.0f, dg = bins[b].g - EGA_LEVEL[(c >> 2) & 3] / 255.0f,
                  db = bins[b].b - EGA_LEVEL[c & 3] / 255.0f;
            d[b * N + c] = bins[b].n * (0.30f * dr * dr + 0.59f * dg * dg + 0.11f * db * db);
        }
    std::vector<int> set;
    std::vector<float> best(nb, 1e30f), second(nb, 1e30f);
    std::vector<int> owner(nb, -1);
    auto chosen = [&](int c) { return std::find(set.begin(), set.end(), c) != set.end(); };
    auto rank = [&] {
        for (size_t b = 0; b < nb; ++b) {
            best[b] = second[b] = 1e30f;
            for (size_t i = 0; i < set.size(); ++i) {
                float v = d[b * N + set[i]];
                if (v < best[b]) second[b] = best[b], best[b] = v, owner[b] = int(i);
                else if (v < second[b]) second[b] = v;
            }
        }
    };
    // Total error with slot `without` (or none, -1) taken out and c put in.
    auto trial = [&](int without, int c) {
        double total = 0;
        for (size_t b = 0; b < nb; ++b) total += std::min(owner[b] == without ? second[b] : best[b], d[b * N + c]);
        return total;
    };
    while (int(set.size()) < want) {
        int pick = -1;
        double low = 1e300;
        for (int c = 0; c < N; ++c)
            if (!chosen(c)) {
                double k = trial(-1, c);
                if (k < low) low = k, pick = c;
            }
        set.push_back(pick);
        rank();
    }
    for (bool better = true; better;) {
        better = false;
        double now = trial(-1, set[0]);
        for (int i = 0; i < want && !better; ++i)
            for (int c = 0; c < N && !better; ++c)
                if (!chosen(c) && trial(i, c) < now * (1 - 1e-6)) set[size_t(i)] = c, better = true, rank();
    }
    std::sort(set.begin(), set.end());
    return set;
}

// ---- 256 through libimagequant ---------------------------------------------

struct LiqFree {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// With fixed colours given, the palette is those colours and libimagequant
// only maps and dithers.
bool liq_reduce(const Rgb& in, int colours, const std::vector<std::array<u8, 3>>* fixed,
                std::vector<std::array<u8, 3>>& pal, std::vector<u8>& remapped, std::string& err) {
    std::vector<u8> rgba(size_t(in.width) * in.height * 4);
    for (size_t i = 0, n = rgba.size() / 4; i < n; ++i) {
        std::memcpy(&rgba[4 * i], &in.px[3 * i], 3);
        rgba[4 * i + 3] = 255;
    }
    std::unique_ptr<liq_attr, LiqFree> attr(liq_attr_create());
    liq_set_max_colors(attr.get(), fixed ? int(fixed->size()) : colours);
    liq_set_speed(attr.get(), 1);  // the slowest: the most careful palette
    // The DAC keeps six bits a component: choose among colours it can show.
    liq_set_min_posterization(attr.get(), 2);
    std::unique_ptr<liq_image, LiqFree> img(
        liq_image_create_rgba(attr.get(), rgba.data(), int(in.width), int(in.height), 0));
    if (!img) return err = "the colour reduction failed", false;
    if (fixed)
        for (auto& c : *fixed) liq_image_add_fixed_color(img.get(), liq_color{c[0], c[1], c[2], 255});
    liq_result* res = nullptr;
    if (liq_image_quantize(img.get(), attr.get(), &res) != LIQ_OK) return err = "the colour reduction failed", false;
    std::unique_ptr<liq_result, LiqFree> result(res);
    liq_set_dithering_level(res, 1.0f);
    remapped.resize(size_t(in.width) * in.height);
    if (liq_write_remapped_image(res, img.get(), remapped.data(), remapped.size()) != LIQ_OK)
        return err = "the colour reduction failed", false;
    const liq_palette* p = liq_get_palette(res);
    pal.clear();
    for (unsigned i = 0; i < p->count; ++i) pal.push_back({dac6(p->entries[i].r), dac6(p->entries[i].g), dac6(p->entries[i].b)});
    return true;
}

// The most used colours first: in the run-length code a single pixel of
// colour C0h or above takes two bytes, one below it only one.
void by_use(std::vector<std::array<u8, 3>>& pal, std::vector<u8>& pixels) {
    std::vector<size_t> uses(256, 0);
    for (u8 p : pixels) ++uses[p];
    std::vector<int> order(pal.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return uses[size_t(a)] > uses[size_t(b)]; });
    std::vector<u8> to(256, 0);
    std::vector<std::array<u8, 3>> sorted(pal.size());
    for (size_t i = 0; i < order.size(); ++i) to[size_t(order[i])] = u8(i), sorted[i] = pal[size_t(order[i])];
    for (u8& p : pixels) p = to[p];
    pal = sorted;
}

}  // namespace

bool reduce_picture(const Rgb& in, int colours, bool ega, Image& out, std::string& err) {
    std::vector<std::array<u8, 3>> fixed, pal;
    if (colours == 256) out.depth = 8;
    else if (colours == 16) out.depth = 4;
    else if (colours == 2) out.depth = 1;
    else return err = "colours must be 256, 16 or 2", false;
    if (colours == 16 && ega)
        for (int c : pick_ega(histogram(in), 16))
            fixed.push_back({EGA_LEVEL[c >> 4], EGA_LEVEL[(c >> 2) & 3], EGA_LEVEL[c & 3]});
    if (colours == 2) fixed = {{0, 0, 0}, {255, 255, 255}};  // unlit and lit
    out.width = u16(in.width), out.height = u16(in.height);
    if (!liq_reduce(in, colours, fixed.empty() ? nullptr : &fixed, pal, out.pixels, err)) return false;
    if (colours == 256) by_use(pal, out.pixels);
    std::memset(out.palette, 0, sizeof out.palette);
    for (size_t i = 0; i < pal.size(); ++i) std::memcpy(&out.palette[3 * i], pal[i].data(), 3);
    return true;
}

bool convert_picture(const std::vector<u8>& file, u32 width, u32 height, Fit fit, int colours, bool ega, Image& out,
                     std::string& err) {
    Rgb rgb;
    return read_picture(file, rgb, err) &&
           reduce_picture(fit_picture(rgb, width, height, fit), colours, ega, out, err);
}
