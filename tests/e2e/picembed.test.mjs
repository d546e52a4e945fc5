// A user's own picture in every format through picembed into the logo
// program, each colour count shown on the adapters that show it: the screen
// must be exactly the picture the program carries, pixel by pixel.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { startDos, outDir } from "./lib/index.mjs";
import { shownOn } from "./lib/shown.mjs";

const convert = ["/usr/bin/convert-im6.q16", "/usr/bin/convert"].find((p) => fs.existsSync(p));
const work = fs.mkdtempSync(path.join(os.tmpdir(), "krx-picembed-"));

// A photo-like picture of 4:3 or another shape, in the given format, made by
// ImageMagick (a writer nobody here wrote).
function source(name, size, extra = []) {
  const file = path.join(work, name);
  execFileSync(convert, ["-seed", "3", "-size", size, "plasma:orange-navy", "-blur", "0x1",
    "-fill", "white", "-draw", "circle 300,200 300,260", "-fill", "black", "-draw", "rectangle 40,40 200,120",
    ...extra, file]);
  return file;
}

function picembed(input, options) {
  const exe = path.join(work, `${path.basename(input)}-${options.join("")}.exe`);
  execFileSync(path.join(outDir, "tools", "picembed"), [...options, input, exe]);
  return new Uint8Array(fs.readFileSync(exe));
}

// The picture as the program will draw it: header words at image offset 9,
// the 8-bit palette at 36h, run-length coded rows (or planes) from data_offset.
function carried(exe) {
  const word = (o) => exe[64 + o] | (exe[65 + o] << 8);
  const [start, width, height, lineBytes, depth, encoding] = [0x09, 0x0b, 0x0d, 0x0f, 0x11, 0x13].map(word);
  const planes = depth >= 2 && depth <= 4 ? depth : 1;
  const rowBytes = depth === 8 || depth === 1 ? lineBytes : (width + 7) >> 3;
  const pixels = new Uint8Array(width * height);
  let at = 64 + start;
  for (let y = 0; y < height; y++)
    for (let p = 0; p < planes; p++) {
      const row = [];
      while (row.length < rowBytes) {
        const b = exe[at++];
        if (b >= 0xc0 && encoding === 2) row.push(...new Array(b & 0x3f).fill(exe[at++]));
        else row.push(b);
      }
      for (let x = 0; x < width; x++) {
        const i = y * width + x;
        if (depth === 8) pixels[i] = row[x];
        else if ((row[x >> 3] >> (7 - (x & 7))) & 1) pixels[i] |= 1 << p;
      }
    }
  const rgb8 = exe.subarray(64 + 0x36, 64 + 0x36 + 768);
  return { width, height, depth, encoding, pixels, rgb8, palette: Uint8Array.from(rgb8, (v) => v >> 2) };
}

// Noise, which the run-length code would make larger: stored as it is.
function noise(name) {
  const file = path.join(work, name);
  execFileSync(convert, ["-seed", "3", "-size", "640x480", "xc:", "+noise", "Random", file]);
  return file;
}

const cases = [
  // format, picture, picembed options, machine, command tail, screen, depth
  ["PNG", () => source("a.png", "640x480"), [], "svga_s3", "", [640, 480], 8],
  ["PNG of noise, rows stored uncoded", () => noise("n.png"), [], "svga_s3", "", [640, 480], 8],
  ["JPEG, 3:2, filled", () => source("b.jpg", "600x400", ["-quality", "90"]), ["--fill"], "svga_s3", "", [640, 480], 8],
  ["GIF, 16 colours in mode 12h", () => source("c.gif", "500x500"), ["--colors", "16"], "svga_s3", "", [640, 480], 4],
  ["GIF, 16 colours on the EGA", () => source("c.gif", "500x500"), ["--colors", "16"], "ega", " /EGA", [640, 350], 4],
  ["BMP, the EGA's own 16", () => source("d.bmp", "640x480"), ["--ega"], "ega", " /EGA", [640, 350], 4],
  ["BMP, black and white on the CGA", () => source("d.bmp", "640x480"), ["--colors", "2"], "cga", " /CGA", [640, 200], 1],
  ["PCX, black and white on the Hercules", () => source("e.pcx", "800x600"), ["--colors", "2"], "hercules", " /HER", [720, 348], 1],
  ["PCX, black and white on the VGA", () => source("e.pcx", "800x600"), ["--colors", "2"], "svga_s3", "", [640, 480], 1],
];

test("pictures of every format, each colour count on its adapters", { skip: !convert && "ImageMagick is missing" }, async (t) => {
  for (const [name, make, options, machine, tail, [screenWidth, screenHeight], depth] of cases)
    await t.test(name, async (t) => {
      const exe = picembed(make(), options);
      const picture = carried(exe);
      assert.equal(picture.depth, depth);
      assert.deepEqual([picture.width, picture.height], [640, 480]);
      assert.equal(picture.encoding, name.includes("uncoded") ? 0 : 2);
      const dos = await startDos(t, { machine, c: { "MINE.EXE": exe }, run: `MINE.EXE${tail}` });
      const shown = shownOn(machine, picture);
      assert.deepEqual([shown.screenWidth, shown.screenHeight], [screenWidth, screenHeight]);
      await dos.expectPicture(shown.picture, { screenWidth, screenHeight });
      await dos.key("Enter");
      assert.equal(await dos.waitExit(), 13);
    });
});

test.after(() => fs.rmSync(work, { recursive: true, force: true }));
