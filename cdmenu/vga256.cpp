// The drawing side of the mode 13h library: everything that writes into the
// drawing target.  It reaches memory only through vmem.h, so it runs unchanged
// against the RAM screens of the host tests.
//
// Nothing here writes outside the 64,000-byte target: the routines that the
// library leaves unchecked (pixels, outlines, bars, image placement and capture)
// clip to the 320x200 screen, and lines clip to the screen as well as to the
// window, so a window set wider than the screen cannot reach past it.
#include "vga256.h"

u32 DisplayAddress = u32(SEG_VGA) << 16;
u32 ActiveAddress = u32(SEG_VGA) << 16;
u32 BackUpAddress = u32(SEG_VGA) << 16;
u8 DFCOLOUR = 15;
u8 NULLCOLOUR = 0;
s16 MAXX = 319, MAXY = 199, MINX = 0, MINY = 0;
Far tptr;
s16 deltax, deltay, halfx, halfy, dotn;

namespace {

constexpr u16 BUFFER_PARAS = (SCREEN_BYTES + 16) / 16;  // 64016 bytes

bool on_screen(s32 x, s32 y) { return x >= 0 && x < SCREEN_W && y >= 0 && y < SCREEN_H; }

Far target(s32 x, s32 y) { return far_of(ActiveAddress) + u16(y * SCREEN_W + x); }

s32 max32(s32 a, s32 b) { return a > b ? a : b; }
s32 min32(s32 a, s32 b) { return a < b ? a : b; }

// Pixels x1..x2 of row y in DFCOLOUR, the part on the screen only.
void hline(s32 x1, s32 x2, s32 y) {
    if (y < 0 || y >= SCREEN_H) return;
    x1 = max32(x1, 0);
    x2 = min32(x2, SCREEN_W - 1);
    if (x1 <= x2) vm_fill(target(x1, y), DFCOLOUR, u16(x2 - x1 + 1));
}

void order(s16& a, s16& b) {
    if (a > b) {
        s16 t = a;
        a = b;
        b = t;
    }
}

// One axis of the image clip: the first visible source index, the count and
// the screen position; false when nothing of the image is on the screen.
bool clip_axis(s32& pos, s32 size, s32 limit, s32& from, s32& cnt) {
    from = 0;
    cnt = size;
    if (pos < 0) {
        cnt = size + pos;
        if (cnt <= 0) return false;
        from = -pos;
        pos = 0;
    } else if (pos > limit - 1) {
        return false;
    }
    // Also from a negative position: an image wider than the screen must not
    // run on past its right edge.
    if (pos + cnt > limit) cnt = limit - pos;
    return true;
}

void put_clipped(s16 X, s16 Y, Far SPTR, bool shape) {
    // Width and height kept wide: a header word of FFFFh is a 65,536-pixel side.
    s32 W = s32(u32(vm_get(SPTR)) | u32(vm_get(SPTR + 1)) << 8) + 1;
    s32 H = s32(u32(vm_get(SPTR + 2)) | u32(vm_get(SPTR + 3)) << 8) + 1;
    s32 x = X, y = Y, wfrom, wcnt, hfrom, hcnt;
    if (!clip_axis(x, W, SCREEN_W, wfrom, wcnt) || !clip_axis(y, H, SCREEN_H, hfrom, hcnt)) return;
    Far src = SPTR + u16(4 + hfrom * W + wfrom);
    Far dst = target(x, y);
    for (s32 r = 0; r < hcnt; ++r) {
        if (!shape) {
            vm_copy(dst, src, u16(wcnt));
        } else {
            for (u16 i = 0; i < u16(wcnt); ++i) {
                u8 v = vm_get(src + i);
                if (v != NULLCOLOUR) vm_put(dst + i, v);
            }
        }
        src = src + u16(W);
        dst = dst + u16(SCREEN_W);
    }
}

void plot(s16 x, s16 y) {
    u16 ux = u16(x), uy = u16(y);
    if (ux >= u16(MINX) && ux <= u16(MAXX) && uy >= u16(MINY) && uy <= u16(MAXY) &&
        ux < u16(SCREEN_W) && uy < u16(SCREEN_H))
        vm_put(target(ux, uy), DFCOLOUR);
}

}  // namespace

void Ucleardevice(u8 c) { vm_fill(far_of(ActiveAddress), c, SCREEN_BYTES); }

void Usetcolor(u8 c) { DFCOLOUR = c; }

void Uputpixel(s16 x, s16 y) {
    if (on_screen(x, y)) vm_put(target(x, y), DFCOLOUR);
}

u16 Uimagesize(s16 x1, s16 y1, s16 x2, s16 y2) {
    s32 w = x1 > x2 ? s32(x1) - x2 : s32(x2) - x1;
    s32 h = y1 > y2 ? s32(y1) - y2 : s32(y2) - y1;
    u32 a = u32(w + 1), b = u32(h + 1);
    // Saturated, so a buffer sized by it always holds what Ugetimage stores.
    if (a > (0xFFFFu - 4) / b) return 0xFFFF;
    return u16(a * b + 4);
}

void Ugetimage(s16 x1, s16 y1, s16 x2, s16 y2, Far p) {
    order(x1, x2);
    order(y1, y2);
    s32 l = max32(x1, 0), t = max32(y1, 0);
    s32 r = min32(x2, SCREEN_W - 1), b = min32(y2, SCREEN_H - 1);
    if (l > r || t > b) return;  // nothing of it on the screen: nothing stored
    u16 w = u16(r - l), h = u16(b - t);
    vm_put(p, u8(w)), vm_put(p + 1, u8(w >> 8));
    vm_put(p + 2, u8(h)), vm_put(p + 3, u8(h >> 8));
    Far src = far_of(DisplayAddress) + u16(t * SCREEN_W + l);
    Far dst = p + 4;
    for (u16 row = 0; row <= h; ++row) {
        vm_copy(dst, src, w + 1);
        dst = dst + u16(w + 1);
        src = src + u16(SCREEN_W);
    }
    vm_put(dst, 0), vm_put(dst + 1, 0);
}

void Uputimage(s16 x, s16 y, Far p) { put_clipped(x, y, p, false); }
void PutShape(s16 x, s16 y, Far p) { put_clipped(x, y, p, true); }
void ClippedImage(s16 X, s16 Y, Far SPTR) { put_clipped(X, Y, SPTR, false); }
void ClippedShape(s16 X, s16 Y, Far SPTR) { put_clipped(X, Y, SPTR, true); }

void Uline(s16 x1, s16 y1, s16 x2, s16 y2) {
    s16 sx = 1, sy = 1;
    deltax = s16(x2 - x1);
    if (deltax < 0) sx = -1, deltax = s16(-deltax);
    deltay = s16(y2 - y1);
    if (deltay < 0) sy = -1, deltay = s16(-deltay);
    // The error term starts at minus half the major delta, so the step test
    // "e > half" reads "e > 0" and e stays within one delta of zero: counted
    // from 0, half a delta plus a delta wraps 16 bits on lines longer than
    // 21,845 pixels and the line goes astray.
    s16 x = x1, y = y1, e;
    if (deltax < deltay) {
        halfy = s16(deltay / 2);
        dotn = deltay;
        e = s16(-halfy);
        do {
            plot(x, y);
            y = s16(y + sy);
            e = s16(e + deltax);
            if (e > 0) e = s16(e - deltay), x = s16(x + sx);
        } while (--dotn >= 0);
    } else {
        halfx = s16(deltax / 2);
        dotn = deltax;
        e = s16(-halfx);
        do {
            plot(x, y);
            x = s16(x + sx);
            e = s16(e + deltay);
            if (e > 0) e = s16(e - deltax), y = s16(y + sy);
        } while (--dotn >= 0);
    }
}

void Urectangle(s16 x1, s16 y1, s16 x2, s16 y2) {
    order(x1, x2);
    order(y1, y2);
    hline(x1, x2, y1);
    for (s32 y = s32(y1) + 1; y < y2; ++y) {
        if (on_screen(x1, y)) vm_put(target(x1, y), DFCOLOUR);
        if (on_screen(x2, y)) vm_put(target(x2, y), DFCOLOUR);
    }
    hline(x1, x2, y2);
}

void Ubar(s16 x1, s16 y1, s16 x2, s16 y2) {
    order(x1, x2);
    order(y1, y2);
    for (s32 y = max32(y1, 0); y <= min32(y2, SCREEN_H - 1); ++y) hline(x1, x2, y);
}

u16 InitVideoBuffer() {
    // A second call reuses the block: the library never gives it back.
    u16 seg = tptr.seg ? tptr.seg : vm_alloc(BUFFER_PARAS);
    if (!seg) return 1;
    tptr = Far{seg, 0};
    ActiveAddress = BackUpAddress = addr_of(tptr);
    return 0;
}

void VideoFlash() { vm_copyw(far_of(DisplayAddress), far_of(ActiveAddress), SCREEN_BYTES / 2); }

void SetHiddenBuffer(u16 m) {
    if (m == 2) ActiveAddress = u32(SEG_VGA) << 16;
    else if (m == 1) ActiveAddress = BackUpAddress;
}
