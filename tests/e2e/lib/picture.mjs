// Graphics screens against an expected indexed picture: the emulator's way of
// showing a 6-bit DAC value, and a pixel comparison through the shot's scale.
import fs from "node:fs";

const full = (v) => ((v << 2) | (v >> 4)) & 255;
const five = (v) => (v >> 1) << 3;
const six = (v) => (v << 2) & 255;

/**
 * The 8-bit red, green and blue that a shot shows for a 6-bit DAC entry.
 * DOSBox's vgaonly machine draws through 5-6-5 bits; the other machines (and
 * DOSBox-X) widen all six bits.
 */
export function dacToRgb([r, g, b], { emulator = "dosbox", machine = "svga_s3" } = {}) {
  if (emulator === "dosbox" && machine === "vgaonly") return [five(r), six(g), five(b)];
  return [full(r), full(g), full(b)];
}

function shownPalette(palette, opts) {
  const n = palette.length / 3, out = new Int32Array(n);
  for (let i = 0; i < n; i++) {
    const [r, g, b] = dacToRgb([palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]], opts);
    out[i] = (r << 16) | (g << 8) | b;
  }
  return out;
}

function geometry(shot, expected, { x = 0, y = 0, screenWidth, screenHeight } = {}) {
  const sw = screenWidth ?? expected.width, sh = screenHeight ?? expected.height;
  return { x0: x, y0: y, sw, sh };
}

/**
 * Compares a shot with expected = { width, height, pixels (indices), palette
 * (6-bit r g b triples) } placed at (x, y) of a screen of screenWidth ×
 * screenHeight mode pixels (default: the picture's size).  Every shot pixel
 * over the picture is checked.  → { mismatches, total, first } with first =
 * { x, y, expected, actual } in mode pixels (colours as 0xRRGGBB), or null.
 */
export function comparePicture(shot, expected, opts = {}) {
  const { x0, y0, sw, sh } = geometry(shot, expected, opts);
  const shown = shownPalette(expected.palette, opts);
  let mismatches = 0, total = 0, first = null;
  for (let Y = 0; Y < shot.height; Y++) {
    const py = Math.floor((Y * sh) / shot.height) - y0;
    if (py < 0 || py >= expected.height) continue;
    for (let X = 0; X < shot.width; X++) {
      const px = Math.floor((X * sw) / shot.width) - x0;
      if (px < 0 || px >= expected.width) continue;
      total++;
      const i = (Y * shot.width + X) * 4;
      const actual = (shot.rgba[i] << 16) | (shot.rgba[i + 1] << 8) | shot.rgba[i + 2];
      const want = shown[expected.pixels[py * expected.width + px]];
      if (actual !== want) {
        mismatches++;
        first ??= { x: px + x0, y: py + y0, expected: want, actual };
      }
    }
  }
  return { mismatches, total, first };
}

/** The expected picture drawn as a shot of the given size (for PNG files). */
export function renderPicture(expected, { width, height, ...opts }) {
  const { x0, y0, sw, sh } = geometry(null, expected, opts);
  const shown = shownPalette(expected.palette, opts);
  const rgba = new Uint8Array(width * height * 4);
  for (let Y = 0; Y < height; Y++) {
    const py = Math.floor((Y * sh) / height) - y0;
    for (let X = 0; X < width; X++) {
      const px = Math.floor((X * sw) / width) - x0, i = (Y * width + X) * 4;
      rgba[i + 3] = 255;
      if (py < 0 || py >= expected.height || px < 0 || px >= expected.width) continue;
      const c = shown[expected.pixels[py * expected.width + px]];
      rgba[i] = c >> 16, rgba[i + 1] = (c >> 8) & 255, rgba[i + 2] = c & 255;
    }
  }
  return { width, height, rgba };
}

export const hex = (c) => "#" + c.toString(16).padStart(6, "0");

/**
 * A picture as the build's picture tool drew it (out/tests/pics/NAME.pix:
 * "PIX1", width, height, depth, an 8-bit palette, the pixels), in the form
 * comparePicture takes.
 */
export function loadPix(file) {
  const b = fs.readFileSync(file);
  return {
    width: b.readUInt16LE(4),
    height: b.readUInt16LE(6),
    depth: b.readUInt16LE(8),
    palette: Uint8Array.from(b.subarray(10, 778), (v) => v >> 2),
    pixels: new Uint8Array(b.subarray(778)),
  };
}
