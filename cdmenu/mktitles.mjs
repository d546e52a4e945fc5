// Draws the seven 320x200 pictures of the CD's TITLE directory as true-colour
// PNG files, as a CD author would bring them; the build turns each into the
// menu's 256-colour PCX with mkpcx.
//   node cdmenu/mktitles.mjs OUTDIR
// The output depends on nothing but this file, so the CD image is reproducible.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { deflateSync } from "node:zlib";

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

const CRC = Array.from({ length: 256 }, (_, n) => {
  for (let k = 0; k < 8; k++) n = n & 1 ? 0xedb88320 ^ (n >>> 1) : n >>> 1;
  return n >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, "latin1");
  Buffer.from(data).copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

class Picture {
  constructor(hue) {
    this.hue = hue;
    this.rgb = new Uint8Array(W * H * 3);
    this.pal = new Uint8Array(768);
    // The drawing colours: 1-63 a ramp of the picture's own hue, 64-127 a
    // ramp of its complement, 128-191 greys, 192-254 accents, 255 white.
    const set = (i, r, g, b) => this.pal.set([r, g, b].map((v) => Math.max(0, Math.min(255, Math.round(v)))), i * 3);
    for (let i = 1; i < 64; ++i) set(i, hue[0] * i / 63, hue[1] * i / 63, hue[2] * i / 63);
    for (let i = 64; i < 128; ++i) set(i, (255 - hue[0]) * (i - 63) / 64, (255 - hue[1]) * (i - 63) / 64, (255 - hue[2]) * (i - 63) / 64);
    for (let i = 128; i < 192; ++i) set(i, (i - 128) * 4, (i - 128) * 4, (i - 128) * 4);
    for (let i = 192; i < 224; ++i) set(i, 255 - (i - 192) * 6, 128 + (i - 192) * 4, (i - 192) * 8);
    for (let i = 224; i < 255; ++i) set(i, (i - 224) * 8, 200, 255 - (i - 224) * 8);
    set(255, 255, 255, 255);
  }
  dot(x, y, r, g, b) {
    this.rgb.set([r, g, b].map((v) => Math.max(0, Math.min(255, Math.round(v)))), (y * W + x) * 3);
  }
  bar(x1, y1, x2, y2, c) {
    const [r, g, b] = this.pal.subarray(c * 3, c * 3 + 3);
    for (let y = y1; y <= y2; ++y) for (let x = x1; x <= x2; ++x) this.dot(x, y, r, g, b);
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
  // Background: the picture's hue, bright at the top left and fading to
  // near black at the foot, with a soft light in the middle.
  backdrop() {
    const [hr, hg, hb] = this.hue;
    for (let y = 0; y < H; ++y)
      for (let x = 0; x < W; ++x) {
        const fade = 1 - 0.85 * (y / (H - 1)) - 0.1 * (x / (W - 1));
        const glow = Math.max(0, 1 - Math.hypot(x - W / 2, (y - 120) * 1.6) / 140) * 60;
        this.dot(x, y, hr * fade + glow, hg * fade + glow, hb * fade + glow);
      }
  }
  // A sprinkle of single accent pixels and a grey scale, so rows are not all runs.
  detail(seed) {
    let s = seed;
    for (let i = 0; i < 300; ++i) {
      s = (s * 1103515245 + 12345) >>> 0;
      const x = (s >>> 8) % W, y = (s >>> 20) % H;
      this.bar(x, y, x, y, 192 + (s & 31));
    }
    for (let x = 0; x < W; ++x) this.bar(x, H - 6, x, H - 6, 128 + ((x + seed) % 64));
  }
  png() {
    const head = Buffer.alloc(13);
    head.writeUInt32BE(W, 0), head.writeUInt32BE(H, 4);
    head[8] = 8, head[9] = 2;  // 8 bits, RGB
    const rows = Buffer.alloc(H * (1 + W * 3));
    for (let y = 0; y < H; ++y) Buffer.from(this.rgb.subarray(y * W * 3, (y + 1) * W * 3)).copy(rows, y * (1 + W * 3) + 1);
    const sig = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    return Buffer.concat([sig, chunk("IHDR", head), chunk("IDAT", deflateSync(rows, { level: 9 })), chunk("IEND", [])]);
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
  return p.png();
}

const KEY = 200, WHITE = 255, SOFT = 100;
const pictures = {
  "TITLE.PNG": screen([80, 160, 255], 1, "KORVEX", [
    ["1  INSTALL KORVEX", KEY],
    ["2  QBX3 DEMO AND GAME", WHITE],
    ["3  RUMEL DEMO AND GAME", KEY],
    ["ESC  LEAVE THE MENU", WHITE],
  ], "PRESS 1 2 3 OR ESC"),
  "DEMO1.PNG": screen([255, 160, 40], 2, "SETUP", [
    ["KORVEX INSTALLER", WHITE],
    ["STARTS IN 3 SECONDS", KEY],
  ], "CD-INST"),
  "DEMO2.PNG": screen([40, 220, 90], 3, "QBX3", [
    ["PICTURE 1 OF 4", WHITE],
    ["PRESS A KEY", SOFT],
  ], "QBX3 DEMO"),
  "QBX3RE1.PNG": screen([220, 60, 200], 4, "QBX3", [
    ["PICTURE 2 OF 4", WHITE],
    ["PRESS A KEY", SOFT],
  ], "QBX3 DEMO"),
  "QBX3RE2.PNG": screen([240, 230, 60], 5, "QBX3", [
    ["PICTURE 3 OF 4", WHITE],
    ["PRESS A KEY", SOFT],
  ], "QBX3 DEMO"),
  "QBX3RE3.PNG": screen([60, 230, 240], 6, "QBX3", [
    ["PICTURE 4 OF 4", WHITE],
    ["PRESS A KEY TO PLAY", KEY],
  ], "QBX3 DEMO"),
  "DEMO3.PNG": screen([230, 70, 50], 7, "RUMEL", [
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
