// The pictures the drawing benchmarks time, made afresh and the same every
// run (a seeded generator): a smooth photo-like picture, noise and one flat
// colour, as 24-bit BMP files that picembed, mkpcx and ImageMagick take in.
// Also the step that puts a picshow program's picture into the benchmark
// build, as picembed puts one into the bare program.
import fs from "node:fs";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { outDir } from "../lib/index.mjs";

export const workDir = path.join(outDir, "bench");

function random(seed) {
  let s = seed >>> 0;
  return () => ((s = (Math.imul(s, 1664525) + 1013904223) >>> 0) / 2 ** 32);
}

const clamp = (v) => Math.max(0, Math.min(255, Math.round(v)));
const kinds = {
  // Slow waves of colour with a little grain, as a photograph has.
  photo: (rnd) => (x, y) => [
    128 + 100 * Math.sin(x / 57 + y / 91) + (rnd() - 0.5) * 12,
    128 + 90 * Math.sin(y / 43 - x / 120) + (rnd() - 0.5) * 12,
    128 + 80 * Math.cos((x + y) / 77) + (rnd() - 0.5) * 12,
  ],
  noise: (rnd) => () => [rnd() * 256, rnd() * 256, rnd() * 256],
  flat: () => () => [40, 90, 200],
};

// A BMP of the kind, width by height; its path.
export function bmp(kind, width, height) {
  fs.mkdirSync(workDir, { recursive: true });
  const file = path.join(workDir, `${kind}-${width}x${height}.bmp`);
  const pixel = kinds[kind](random(7));
  const stride = (width * 3 + 3) & ~3;
  const b = Buffer.alloc(54 + stride * height);
  b.write("BM", 0);
  b.writeUInt32LE(b.length, 2);
  b.writeUInt32LE(54, 10);
  b.writeUInt32LE(40, 14);
  b.writeInt32LE(width, 18);
  b.writeInt32LE(height, 22);  // bottom row first
  b.writeUInt16LE(1, 26);
  b.writeUInt16LE(24, 28);
  b.writeUInt32LE(stride * height, 34);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const [r, g, bl] = pixel(x, y);
      const at = 54 + (height - 1 - y) * stride + x * 3;
      b[at] = clamp(bl), b[at + 1] = clamp(g), b[at + 2] = clamp(r);
    }
  fs.writeFileSync(file, b);
  return file;
}

export const tool = (name, ...args) => execFileSync(path.join(outDir, "tools", name), args);

// The header words and the stored rows of a picshow program, put into the
// bare program `bare` (its picture, if any, replaced).
export function rebase(bare, program) {
  const word = (b, o) => b[o] | (b[o + 1] << 8);
  const bareStart = word(bare, 64 + 9) || bare.length - 64;
  const start = word(program, 64 + 9);
  const data = program.subarray(64 + start);
  const out = Buffer.concat([bare.subarray(0, 64 + bareStart), data]);
  program.copy(out, 64 + 0x0b, 64 + 0x0b, 64 + 0x15);  // width .. encoding
  program.copy(out, 64 + 0x36, 64 + 0x36, 64 + 0x36 + 768);
  out.writeUInt16LE(bareStart, 64 + 9);
  out.writeUInt16LE(out.length % 512, 2);
  out.writeUInt16LE(Math.ceil(out.length / 512), 4);
  return new Uint8Array(out);
}

// What a picture header says: width, height, depth.
export function picshowSize(program) {
  const word = (o) => program[64 + o] | (program[64 + o + 1] << 8);
  return { width: word(0x0b), height: word(0x0d), depth: word(0x11) };
}

export const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
