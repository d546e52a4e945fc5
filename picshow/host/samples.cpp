// The pictures are drawn from formulas and a fixed-seed noise, so every run
// and every machine gets the same pixels.
#include "picshow/host/samples.h"
#include <algorithm>
#include <cmath>

namespace {

u32 hash(u32 x, u32 y, u32 seed) {
    u32 h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
float unit(u32 h) { return (h & 0xFFFFFF) / float(0xFFFFFF); }

// Smooth value noise summed over octaves: hills, clouds and grass.
float noise(float x, float y, u32 seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - xi, fy = y - yi;
    fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
    auto v = [&](int a, int b) { return unit(hash(u32(a), u32(b), seed)); };
    float top = v(xi, yi) + (v(xi + 1, yi) - v(xi, yi)) * fx;
    float bot = v(xi, yi + 1) + (v(xi + 1, yi + 1) - v(xi, yi + 1)) * fx;
    return top + (bot - top) * fy;
}
float fractal(float x, float y, int octaves, u32 seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i, x *= 2, y *= 2, amp *= 0.5f) sum += amp * noise(x, y, seed + u32(i)), norm += amp;
    return sum / norm;
}

struct Col {
    float r, g, b;
};
Col mix(Col a, Col b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
void put(Rgb& img, u32 x, u32 y, Col c) {
    u8* p = &img.px[(size_t(y) * img.width + x) * 3];
    p[0] = u8(std::clamp(std::lround(c.r), 0L, 255L));
    p[1] = u8(std::clamp(std::lround(c.g), 0L, 255L));
    p[2] = u8(std::clamp(std::lround(c.b), 0L, 255L));
}
Rgb blank(u32 w, u32 h) {
    Rgb img;
    img.width = w, img.height = h;
    img.px.assign(size_t(w) * h * 3, 0);
    return img;
}

Col hue(float h) {  // h in 0..1 around the colour wheel, full saturation
    float r = std::fabs(h * 6 - 3) - 1, g = 2 - std::fabs(h * 6 - 2), b = 2 - std::fabs(h * 6 - 4);
    return {255 * std::clamp(r, 0.f, 1.f), 255 * std::clamp(g, 0.f, 1.f), 255 * std::clamp(b, 0.f, 1.f)};
}

}  // namespace

Rgb sample_photo(u32 w, u32 h) {
    Rgb img = blank(w, h);
    const float s = 640.0f / w;  // the scene is drawn for 640 pixels across
    for (u32 y = 0; y < h; ++y)
        for (u32 x = 0; x < w; ++x) {
            float X = x * s, Y = y * (480.0f / h);
            // Sky: deep blue overhead to a warm haze at the horizon, a sun, clouds.
            float t = Y / 260.0f;
            Col c = mix(Col{40, 80, 170}, Col{250, 200, 150}, std::clamp(t, 0.f, 1.f));
            float sun = std::hypot(X - 470, Y - 170);
            c = mix(c, Col{255, 240, 200}, std::clamp(1.2f - sun / 90.0f, 0.f, 1.f));
            float cloud = fractal(X / 120, Y / 40, 5, 1);
            c = mix(c, Col{240, 235, 235}, std::clamp((cloud - 0.55f) * 3, 0.f, 0.8f) * (1 - t * 0.5f));
            // Far mountains, bluish and pale; nearer hills, green to brown.
            float ridge = 230 + 60 * fractal(X / 160, 0.5f, 6, 7);
            if (Y > ridge) c = mix(Col{95, 110, 150}, Col{130, 140, 170}, fractal(X / 30, Y / 30, 4, 9) * 0.6f);
            float hill = 320 + 50 * fractal(X / 220, 2.5f, 5, 11);
            if (Y > hill) {
                float g = fractal(X / 18, Y / 9, 6, 13);
                Col grass = mix(Col{40, 90, 30}, Col{170, 160, 60}, g);
                float shade = 0.6f + 0.4f * fractal(X / 90, Y / 60, 3, 17);
                c = {grass.r * shade, grass.g * shade, grass.b * shade};
            }
            // A grey rock with a lit side, and a dark tree.
            float rx = (X - 160) / 70, ry = (Y - 400) / 40;
            if (rx * rx + ry * ry < 1) {
                float lit = std::clamp(0.5f - rx * 0.5f - ry * 0.3f, 0.f, 1.f);
                c = mix(Col{60, 58, 55}, Col{190, 180, 170}, lit * (0.7f + 0.3f * fractal(X / 6, Y / 6, 3, 19)));
            }
            float ty = (Y - 250) / 150, tx = (X - 540) / (4 + 36 * ty);
            if (ty > 0 && ty < 1 && std::fabs(tx) < 1) c = mix(Col{20, 50, 25}, Col{60, 100, 40}, fractal(X / 5, Y / 5, 3, 23));
            // Sensor grain.
            float n = (unit(hash(x, y, 99)) - 0.5f) * 8;
            put(img, x, y, {c.r + n, c.g + n, c.b + n});
        }
    return img;
}

Rgb sample_gradients(u32 w, u32 h) {
    Rgb img = blank(w, h);
    for (u32 y = 0; y < h; ++y)
        for (u32 x = 0; x < w; ++x) {
            float fx = x / float(w - 1), fy = y / float(h - 1);
            Col c;
            if (fy < 0.45f) {  // every hue, from white at the top to black at the band's foot
                Col hc = hue(fx);
                float v = fy / 0.45f;
                c = v < 0.5f ? mix(Col{255, 255, 255}, hc, v * 2) : mix(hc, Col{0, 0, 0}, (v - 0.5f) * 2);
            } else if (fy < 0.75f) {  // ramps of grey, red, green and blue
                int band = int((fy - 0.45f) / 0.075f);
                Col ends[4] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
                c = mix(Col{0, 0, 0}, ends[std::min(band, 3)], fx);
            } else {  // a soft radial glow on a two-colour diagonal
                float d = std::hypot(fx - 0.5f, (fy - 0.875f) * 2);
                c = mix(Col{30, 60, 120}, Col{200, 120, 40}, (fx + (fy - 0.75f) * 4) / 2);
                c = mix(Col{255, 250, 220}, c, std::clamp(d * 2.5f, 0.f, 1.f));
            }
            put(img, x, y, c);
        }
    return img;
}

Rgb sample_edges(u32 w, u32 h) {
    Rgb img = blank(w, h);
    const Col colours[8] = {{255, 255, 255}, {220, 30, 30}, {30, 160, 60}, {40, 60, 220},
                            {250, 210, 20},  {140, 40, 170}, {20, 190, 200}, {0, 0, 0}};
    for (u32 y = 0; y < h; ++y)
        for (u32 x = 0; x < w; ++x) {
            float X = x * 640.0f / w, Y = y * 480.0f / h;
            Col c{235, 232, 225};
            if (Y < 120) c = colours[(int(X / 40) + int(Y / 40)) % 8];            // coloured blocks
            else if (Y < 200) c = ((int(X) / 2 + int(Y) / 2) % 2) ? Col{0, 0, 0} : Col{255, 255, 255}; // fine checks
            else if (Y < 300) {                                                   // thin lines, thin gaps
                int k = int(X) % 40;
                c = k < 1 ? colours[1] : k < 3 ? colours[3] : k == 20 ? colours[7] : Col{250, 250, 250};
            } else {                                                              // rings and a disc
                float d = std::hypot(X - 160, Y - 390);
                if (int(d / 6) % 2 && d < 80) c = colours[(int(d / 12)) % 7 + 1];
                float e = std::hypot(X - 460, Y - 390);
                if (e < 70) c = e < 40 ? colours[4] : colours[5];
                if (std::fabs(X - 460 - (Y - 390)) < 1.5f && e < 90) c = colours[7];
            }
            put(img, x, y, c);
        }
    return img;
}
