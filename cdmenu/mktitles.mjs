// Draws the seven 320x200, 256-colour pictures of the CD's TITLE directory and
// writes them as PCX files (version 5, run-length coded, palette at the end).
//   node cdmenu/mktitles.mjs OUTDIR
// The output depends on nothing but this file, so the CD image is reproducible.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const W = 320, H = 200;

// A 5x7 font of our own, one string per glyph row ("#" lit).
const FONT = {
  A: [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
  B: ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
  C: [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
  D: ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
  E: ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
  F: ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
  G: [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
  H: ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
  I: [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
  J: ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
  K: ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
  L: ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
  M: ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
  N: ["#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"],
  O: [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
  P: ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
  Q: [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
  R: ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
  S: [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
  T: ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
  U: ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
  V: ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
  W: ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."],
  X: ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
  Y: ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
  Z: ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
  0: [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
  1: ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
  2: [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
  3: ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
  4: ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
  5: ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
  6: [".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."],
  7: ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
  8: [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
  9: [".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."],
  " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
  "-": [".....", ".....", ".....", "#####", ".....", ".....", "....."],
  ".": [".....", ".....", ".....", ".....", ".....", ".##..", ".##.."],
  ":": [".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."],
  "/": ["....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."],
};

class Picture {
  constructor(hue) {
    this.px = new Uint8Array(W * H);
    this.pal = new Uint8Array(768);
    // 1-63 a ramp of the picture's own hue, 64-127 a ramp of its complement,
    // 192-223 accents (codes that must be escaped in the run-length code),
    // 255 white, 0 black.
    const set = (i, r, g, b) => this.pal.set([r, g, b].map((v) => Math.max(0, Math.min(255, Math.round(v)))), i * 3);
    for (let i = 1; i < 64; ++i) set(i, hue[0] * i / 63, hue[1] * i / 63, hue[2] * i / 63);
    for (let i = 64; i < 128; ++i) set(i, (255 - hue[0]) * (i - 63) / 64, (255 - hue[1]) * (i - 63) / 64, (255 - hue[2]) * (i - 63) / 64);
    for (let i = 128; i < 192; ++i) set(i, (i - 128) * 4, (i - 128) * 4, (i - 128) * 4);
    for (let i = 192; i < 224; ++i) set(i, 255 - (i - 192) * 6, 128 + (i - 192) * 4, (i - 192) * 8);
    for (let i = 224; i < 255; ++i) set(i, (i - 224) * 8, 200, 255 - (i - 224) * 8);
    set(255, 255, 255, 255);
  }
  bar(x1, y1, x2, y2, c) {
    for (let y = y1; y <= y2; ++y) for (let x = x1; x <= x2; ++x) this.px[y * W + x] = c;
  }
  frame(x1, y1, x2, y2, c) {
    this.bar(x1, y1, x2, y1, c), this.bar(x1, y2, x2, y2, c);
    this.bar(x1, y1, x1, y2, c), this.bar(x2, y1, x2, y2, c);
  }
  text(x, y, s, c, scale = 2) {
    for (const ch of s) {
      const g = FONT[ch];
      if (!g) throw new Error(`no glyph for ${ch}`);
      for (let r = 0; r < 7; ++r)
        for (let k = 0; k < 5; ++k)
          if (g[r][k] === "#") this.bar(x + k * scale, y + r * scale, x + k * scale + scale - 1, y + r * scale + scale - 1, c);
      x += 6 * scale;
    }
  }
  centre(y, s, c, scale = 2) {
    this.text(Math.floor((W - s.length * 6 * scale + scale) / 2), y, s, c, scale);
  }
  // Background: bands of the hue ramp, brightest at the top.
  backdrop() {
    for (let y = 0; y < H; ++y) this.bar(0, y, W - 1, y, 63 - Math.floor((y * 62) / (H - 1)));
  }
  // A sprinkle of single accent pixels and stripes, so rows are not all runs.
  detail(seed) {
    let s = seed;
    for (let i = 0; i < 300; ++i) {
      s = (s * 1103515245 + 12345) >>> 0;
      const x = (s >>> 8) % W, y = (s >>> 20) % H;
      this.px[y * W + x] = 192 + (s & 31);
    }
    for (let x = 0; x < W; ++x) this.px[(H - 6) * W + x] = 128 + ((x + seed) % 64);
  }
  pcx() {
    const head = new Uint8Array(128);
    const dv = new DataView(head.buffer);
    head[0] = 10, head[1] = 5, head[2] = 1, head[3] = 8;
    dv.setInt16(8, W - 1, true), dv.setInt16(10, H - 1, true);
    dv.setInt16(12, W, true), dv.setInt16(14, H, true);
    head[65] = 1;
    dv.setInt16(66, W, true), dv.setInt16(68, 1, true);
    const out = [...head];
    for (let y = 0; y < H; ++y) {
      const row = this.px.subarray(y * W, y * W + W);
      for (let x = 0; x < W;) {
        let n = 1;
        while (x + n < W && row[x + n] === row[x] && n < 63) ++n;
        if (n > 1 || row[x] >= 0xc0) out.push(0xc0 | n);
        out.push(row[x]);
        x += n;
      }
    }
    out.push(12, ...this.pal);
    return Uint8Array.from(out);
  }
}

function screen(hue, seed, title, lines, footer) {
  const p = new Picture(hue);
  p.backdrop();
  p.detail(seed);
  p.bar(20, 16, 299, 58, 70);
  p.frame(20, 16, 299, 58, 255);
  p.centre(24, title, 255, 4);
  let y = 76;
  for (const [text, colour] of lines) {
    p.centre(y, text, colour);
    y += 22;
  }
  if (footer) p.centre(178, footer, 255, 1);
  return p.pcx();
}

const KEY = 200, WHITE = 255, SOFT = 100;
const pictures = {
  "TITLE.PCX": screen([80, 160, 255], 1, "KORVEX", [
    ["1  INSTALL KORVEX", KEY],
    ["2  QBX3 DEMO AND GAME", WHITE],
    ["3  RUMEL DEMO AND GAME", KEY],
    ["ESC  LEAVE THE MENU", WHITE],
  ], "PRESS 1 2 3 OR ESC"),
  "DEMO1.PCX": screen([255, 160, 40], 2, "SETUP", [
    ["KORVEX INSTALLER", WHITE],
    ["STARTS IN 3 SECONDS", KEY],
  ], "CD-INST"),
  "DEMO2.PCX": screen([40, 220, 90], 3, "QBX3", [
    ["PICTURE 1 OF 4", WHITE],
    ["PRESS A KEY", SOFT],
  ], "QBX3 DEMO"),
  "QBX3RE1.PCX": screen([220, 60, 200], 4, "QBX3", [
    ["PICTURE 2 OF 4", WHITE],
    ["PRESS A KEY", SOFT],
  ], "QBX3 DEMO"),
  "QBX3RE2.PCX": screen([240, 230, 60], 5, "QBX3", [
    ["PICTURE 3 OF 4", WHITE],
    ["PRESS A KEY", SOFT],
  ], "QBX3 DEMO"),
  "QBX3RE3.PCX": screen([60, 230, 240], 6, "QBX3", [
    ["PICTURE 4 OF 4", WHITE],
    ["PRESS A KEY TO PLAY", KEY],
  ], "QBX3 DEMO"),
  "DEMO3.PCX": screen([230, 70, 50], 7, "RUMEL", [
    ["RUMEL", WHITE],
    ["PRESS A KEY TO PLAY", KEY],
  ], "RUMEL DEMO"),
};

const dir = process.argv[2];
if (!dir) {
  console.error("usage: node mktitles.mjs OUTDIR");
  process.exit(2);
}
mkdirSync(dir, { recursive: true });
for (const [name, bytes] of Object.entries(pictures)) writeFileSync(join(dir, name), bytes);
