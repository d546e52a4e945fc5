// Random pictures of every depth and of widths around the code's limits
// (runs of 63, row ends, the clip, the 64 KB window's end) coded by picembed
// and drawn by picshow's DOS decoder: the screen must be the picture, pixel
// by pixel.  The pictures are runs of random lengths (1 to 100, so runs are
// cut at 63 and at row ends) of random colours, values of C0h and more too.
import { test } from "node:test";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { startDos, outDir } from "./lib/index.mjs";

const work = fs.mkdtempSync(path.join(os.tmpdir(), "krx-rle-"));

function random(seed) {
  let s = seed >>> 0;
  return () => ((s = (Math.imul(s, 1664525) + 1013904223) >>> 0) / 2 ** 32);
}

function randomPicture(width, height, depth, seed) {
  const rnd = random(seed);
  const pixels = new Uint8Array(width * height);
  for (let i = 0; i < pixels.length; ) {
    const n = rnd() < 0.5 ? 1 : 1 + Math.floor(rnd() * 100);
    pixels.fill(Math.floor(rnd() * (1 << depth)), i, i + n);
    i += n;
  }
  const rgb8 = Uint8Array.from({ length: 768 }, () => Math.floor(rnd() * 256));
  return { width, height, depth, pixels, rgb8 };
}

// The picture as an uncoded PCX file (picembed then does the coding): one
// byte a pixel, or one bit a pixel in depth planes.
function pcx(p) {
  const bits = p.depth === 8, planes = bits ? 1 : p.depth;
  const bpl = ((bits ? p.width : (p.width + 7) >> 3) + 1) & ~1;
  const head = Buffer.alloc(128);
  head[0] = 10, head[1] = 5, head[2] = 0, head[3] = bits ? 8 : 1, head[65] = planes;
  head.writeUInt16LE(p.width - 1, 8), head.writeUInt16LE(p.height - 1, 10), head.writeUInt16LE(bpl, 66);
  Buffer.from(p.rgb8.subarray(0, 48)).copy(head, 16);
  const rows = Buffer.alloc(bpl * planes * p.height);
  for (let y = 0; y < p.height; y++)
    for (let x = 0; x < p.width; x++) {
      const v = p.pixels[y * p.width + x];
      if (bits) rows[y * bpl + x] = v;
      else for (let k = 0; k < planes; k++) if ((v >> k) & 1) rows[(y * planes + k) * bpl + (x >> 3)] |= 0x80 >> (x & 7);
    }
  const tail = bits ? Buffer.concat([Buffer.from([12]), Buffer.from(p.rgb8)]) : Buffer.alloc(0);
  return Buffer.concat([head, rows, tail]);
}

// The top left of the picture that the screen shows.
function cropped(p, w, h) {
  const width = Math.min(p.width, w), height = Math.min(p.height, h);
  const pixels = new Uint8Array(width * height);
  for (let y = 0; y < height; y++) pixels.set(p.pixels.subarray(y * p.width, y * p.width + width), y * width);
  const palette = p.depth === 1 ? Uint8Array.from([0, 0, 0, 63, 63, 63]) : Uint8Array.from(p.rgb8, (v) => v >> 2);
  return { width, height, pixels, palette };
}

const cases = [
  // width, height, depth, machine, the screen
  [640, 480, 8, "svga_s3", [640, 480]],   // rows across the window's end
  [700, 210, 8, "svga_et4000", [640, 480]], // cut at the pitch
  [641, 240, 8, "vgaonly", [320, 200]],     // mode 13h: the rest of each row counted
  [319, 199, 8, "svga_s3", [320, 200]],
  [63, 5, 8, "svga_s3", [320, 200]],
  [1, 9, 8, "svga_s3", [320, 200]],
  [203, 97, 4, "svga_s3", [640, 480]],
  [77, 40, 3, "svga_s3", [640, 480]],
  [9, 33, 2, "svga_s3", [640, 480]],
  [650, 21, 1, "svga_s3", [640, 480]],
];

test("random pictures coded by picembed are drawn exactly by picshow", async (t) => {
  const bare = path.join(outDir, "tests", "PICBARE.EXE");
  let seed = 1;
  for (const [width, height, depth, machine, [sw, sh]] of cases)
    await t.test(`${width}x${height}, depth ${depth}, on ${machine}`, async (t) => {
      const p = randomPicture(width, height, depth, seed++);
      const input = path.join(work, `${width}x${height}x${depth}.pcx`), exe = `${input}.exe`;
      fs.writeFileSync(input, pcx(p));
      execFileSync(path.join(outDir, "tools", "picembed"), [bare, input, exe]);
      const dos = await startDos(t, { machine, c: { "MINE.EXE": new Uint8Array(fs.readFileSync(exe)) }, run: "MINE.EXE" });
      await dos.expectPicture(cropped(p, sw, sh), { screenWidth: sw, screenHeight: sh });
    });
});

test.after(() => fs.rmSync(work, { recursive: true, force: true }));
