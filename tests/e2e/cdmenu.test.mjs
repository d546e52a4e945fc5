// The CD title menu in the emulator: the opening animation, the title and demo
// pictures, the three choices with their programs, the exit, and pictures the
// menu did not make.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { startDos, testFile, outDir } from "./lib/index.mjs";

const CD = path.join(outDir, "cd");
const LOG = "C:\\STANDIN.TXT";
const MODE13 = { screenWidth: 320, screenHeight: 200 };

// The CD tree as files of C:, less the paths that start with one of without.
function cdTree({ without = [], add = {} } = {}) {
  const files = {};
  const walk = (rel) => {
    for (const n of fs.readdirSync(path.join(CD, ...rel))) {
      const r = [...rel, n], full = path.join(CD, ...r), key = r.join("\\");
      if (fs.statSync(full).isDirectory()) walk(r);
      else if (!without.some((w) => key.toUpperCase().startsWith(w))) files[key] = new Uint8Array(fs.readFileSync(full));
    }
  };
  walk([]);
  return { ...files, ...add };
}
const text = (bytes) => (bytes ? Buffer.from(bytes).toString("latin1") : null);
const cdFile = (name) => new Uint8Array(fs.readFileSync(path.join(CD, ...name.split("\\"))));

// What the mode 13h screen should hold: indices and the loaded palette, kept
// across pictures the way the reader draws them (rows at the left edge, the
// rest of the screen as it was, the top 320x200 of larger pictures).
class Screen13 {
  constructor() {
    this.pixels = new Uint8Array(64000);
    this.palette = new Uint8Array(768);
  }
  show(file) {
    if (file.length < 128) return "short";
    if (file[1] !== 5) return "not 256";
    if (file.length < 769 || file[file.length - 769] !== 12) return "no palette";
    this.palette = Uint8Array.from(file.subarray(file.length - 768), (v) => v >> 2);
    const dv = new DataView(file.buffer, file.byteOffset, file.byteLength);
    const depth = Math.min((dv.getInt16(10, true) - dv.getInt16(6, true) + 1) & 0xffff, 200);
    const bytes = dv.getInt16(66, true);
    let pos = 128;
    const next = () => (pos < file.length ? file[pos++] : 255);
    for (let i = 0; i < depth; i++) {
      let n = 0;
      do {
        const c = next();
        const [count, v] = (c & 0xc0) === 0xc0 ? [c & 0x3f, next()] : [1, c];
        for (let k = 0; k < count; k++, n++) if (i * 320 + n < 64000) this.pixels[i * 320 + n] = v;
      } while (n < bytes);
    }
    return "shown";
  }
  picture() {
    return { width: 320, height: 200, pixels: this.pixels.slice(), palette: this.palette.slice() };
  }
}
const picture = (...files) => {
  const s = new Screen13();
  for (const f of files) s.show(f);
  return s.picture();
};
const TITLE = () => picture(cdFile("TITLE\\TITLE.PCX"));

// Rows of the 320x200 screen that show anything but black.
function litRows(shot) {
  const rows = new Set();
  for (let Y = 0; Y < shot.height; Y++)
    for (let X = 0; X < shot.width; X++) {
      const i = (Y * shot.width + X) * 4;
      if (shot.rgba[i] | shot.rgba[i + 1] | shot.rgba[i + 2]) {
        rows.add(Math.floor((Y * 200) / shot.height));
        break;
      }
    }
  return [...rows];
}

async function start(t, options = {}) {
  const dos = await startDos(t, {
    c: options.c ?? cdTree(),
    autoexec: [`set STANDIN_LOG=${LOG}`, ...(options.autoexec ?? [])],
    run: "CDMENU.EXE",
    ...options.more,
  });
  return dos;
}

// The stand-ins' lines so far ("QBX3.EXE dir=C:\QBX3 mode=03 keys=00").
async function logLines(dos, n, drive = "C") {
  const bytes = await dos.waitFile(LOG, { until: (b) => Buffer.from(b).toString("latin1").split("\r\n").length > n });
  return Buffer.from(bytes).toString("latin1").split("\r\n").slice(0, n);
}
const ran = (name, dir, mode) => new RegExp(`^${name} dir=${dir.replace(/\\/g, "\\\\")} mode=${mode} keys=`);
// A key ends what is shown (a stand-in's run, a message); the title comes back.
async function backToTitle(dos) {
  await dos.key("Space");
  await dos.expectPicture(TITLE(), MODE13);
}
// Esc ends the menu with status 1.
async function quit(dos) {
  await dos.key("Esc");
  assert.equal(await dos.waitExit(), 1);
}

const count = (s, part) => s.split(part).length - 1;
async function waitStdout(dos, part, times = 1) {
  await dos.waitShot(() => count(dos.stdout, part) >= times, { what: () => `${times} x ${JSON.stringify(part)} in ${JSON.stringify(dos.stdout.slice(-300))}` });
}

// One emulator at a time: they share this process's thread, and several at
// once would each run too slowly for the menu's own timings.
describe("cdmenu", { concurrency: 1 }, () => {
  // ---- the opening, the title, the exit -------------------------------------

  // The cells the opening animation leaves: three blue diagonals of the
  // distributor line under a red frame of light shade blocks.
  function openingCells() {
    const g = Array.from({ length: 25 }, () => Array(80).fill(null));
    const put = (col, row, s, fg) => {
      let c = col - 1, r = row - 1;
      for (const ch of s) {
        g[r][c] = { ch: ch.charCodeAt(0), fg };
        if (++c === 80) (c = 0), r++;
      }
    };
    const line = "Velmora CO.,LTD.";
    for (let i = 1; i <= 23; i++) put(24 - i, i, line, 1);
    for (let i = 1; i <= 9; i++) put(62 - 3 * i, i, line, 1);
    for (let i = 1; i <= 11; i++) put(2 * i + 30, i + 11, line, 1);
    for (let c = 1; c <= 79; c++) put(c, 1, "\xb0", 4), put(c, 23, "\xb0", 4);
    for (let r = 1; r <= 23; r++) put(1, r, "\xb0", 4), put(80, r, "\xb0", 4);
    return g;
  }

  function cellsDiffer(screen, want, rows, skip = () => false) {
    const bad = [];
    for (const r of rows)
      for (let c = 0; c < 80; c++) {
        if (skip(r, c)) continue;
        const w = want[r][c];
        const ok = w ? screen.is(r, c, { ch: w.ch, fg: w.fg, bg: 0 }) : screen.is(r, c, { ch: 0x20, bg: 0 });
        if (!ok) bad.push(`(${r},${c}) want ${w ? `${w.ch}/${w.fg}` : "blank"} got ${JSON.stringify(screen.cell(r, c))}`);
      }
    return bad;
  }

  test("start-up: the opening animation, lock keys off, the title; Esc ends with the exit text and status 1", async (t) => {
    // LOCKS switches every lock on and a stand-in run shows it, before the menu.
    const dos = await start(t, {
      c: cdTree({ add: { "LOCKS.EXE": testFile("LOCKS.EXE") } }),
      autoexec: ["LOCKS.EXE", "CD_INST.EXE"],
    });
    const [before] = await logLines(dos, 1);
    assert.match(before, /keys=F0$/);
    await dos.key("Space");

    const want = openingCells();
    // The last frame cell is drawn last; the picture then holds for 2 seconds,
    // long enough for a shot that is not torn by the drawing.
    const cursor = (r, c) => r === 23 && c === 0;  // the cursor sits below the frame
    const differ = (s) => cellsDiffer(s, want, [...Array(25).keys()], cursor);
    const s = await dos.waitScreen((s) => s.is(22, 79, { ch: 0xb0, fg: 4 }), { timeout: 30000 });
    const steady = differ(s).length === 0 ||
      (await dos.waitScreen((n) => differ(n).length === 0, { timeout: 1500 }).then(() => true, () => false));
    assert.deepEqual(steady ? [] : differ(s), []);

    await dos.expectPicture(TITLE(), MODE13);
    await dos.key("1");
    await dos.expectPicture(picture(cdFile("TITLE\\DEMO1.PCX")), MODE13);
    const [, after] = await logLines(dos, 2);
    assert.match(after, /^CD_INST\.EXE .* keys=00$/);  // Insert, Caps, Num and Scroll Lock off
    await dos.key("Space");

    await dos.expectPicture(TITLE(), MODE13);
    await dos.key("Esc");
    const lines = [
      [0, 0, "Thanks you support the commercial software.", 14],
      [2, 0, "If you have any problem, try call telephone for us.", 14],
      [5, 9, "Velmora CO.,LTD", 4],
      [7, 9, "TEL: 555-0100 and FAX: 555-0199", 1],  // blinking: waited for while shown
    ];
    const exitCells = Array.from({ length: 25 }, () => Array(80).fill(null));
    for (const [r, c, text, fg] of lines) [...text].forEach((ch, i) => (exitCells[r][c + i] = { ch: ch.charCodeAt(0), fg }));
    const e = await dos.waitScreen((s) => s.row(7).startsWith("         TEL: 555-0100") && s.row(0).startsWith("Thanks"));
    assert.deepEqual(cellsDiffer(e, exitCells, [0, 1, 2, 3, 4, 5, 6, 7]), []);
    assert.equal(await dos.waitExit(), 1);
  });

  // ---- the three choices ------------------------------------------------------

  test("choice 1: demo picture for 3 seconds, the installer from the root in text mode, back to the title", async (t) => {
    const dos = await start(t);
    await dos.expectPicture(TITLE(), { ...MODE13, timeout: 30000 });
    await dos.key("1");
    await dos.expectPicture(picture(cdFile("TITLE\\DEMO1.PCX")), MODE13);
    const shown = Date.now();
    assert.equal(await dos.exists(LOG), false);
    const [line] = await logLines(dos, 1);
    assert.ok(Date.now() - shown >= 2500, `the installer came ${Date.now() - shown} ms after the picture`);
    assert.match(line, ran("CD_INST.EXE", "C:\\", "03"));
    await backToTitle(dos);

    // Alt+N gives 0 and 31h: the title takes it for "1".  A key typed during the
    // 3 seconds stays for the next reader: the installer takes it and returns.
    await dos.combo("LAlt", "N");
    await dos.expectPicture(picture(cdFile("TITLE\\DEMO1.PCX")), MODE13);
    await dos.key("X");
    const lines = await logLines(dos, 2);
    assert.match(lines[1], ran("CD_INST.EXE", "C:\\", "03"));
    await dos.expectPicture(TITLE(), MODE13);
  });

  test("choice 2: four pictures one key each, an extended key two, the game from its directory in text mode", async (t) => {
    const dos = await start(t);
    await dos.expectPicture(TITLE(), { ...MODE13, timeout: 30000 });
    await dos.key("2");
    const names = ["DEMO2", "QBX3RE1", "QBX3RE2", "QBX3RE3"];
    for (const n of names) {
      await dos.expectPicture(picture(cdFile(`TITLE\\${n}.PCX`)), MODE13);
      await dos.key("A");
    }
    const [line] = await logLines(dos, 1);
    assert.match(line, ran("QBX3.EXE", "C:\\QBX3", "03"));
    await dos.key("Space");
    await dos.expectPicture(TITLE(), MODE13);  // "cd.." brought it back to the root

    await dos.key("2");
    await dos.expectPicture(picture(cdFile("TITLE\\DEMO2.PCX")), MODE13);
    await dos.key("F1");  // 0 and 3Bh: two reads, two pictures
    await dos.expectPicture(picture(cdFile("TITLE\\QBX3RE2.PCX")), MODE13);
    await dos.key("A");
    await dos.expectPicture(picture(cdFile("TITLE\\QBX3RE3.PCX")), MODE13);
    await dos.key("A");
    const lines = await logLines(dos, 2);
    assert.match(lines[1], ran("QBX3.EXE", "C:\\QBX3", "03"));
    await backToTitle(dos);
  });

  test("choice 3: the demo picture, then the game from its directory still in mode 13h, back to the title", async (t) => {
    const dos = await start(t);
    await dos.expectPicture(TITLE(), { ...MODE13, timeout: 30000 });
    await dos.key("3");
    await dos.expectPicture(picture(cdFile("TITLE\\DEMO3.PCX")), MODE13);
    await dos.key("A");
    const [line] = await logLines(dos, 1);
    assert.match(line, ran("RUMEL.EXE", "C:\\RUMEL", "13"));
    await backToTitle(dos);
    await quit(dos);
  });

  // ---- missing and foreign pictures -------------------------------------------

  test("without TITLE\\ every picture says Not Found! and the keys still work; other keys redraw the title", async (t) => {
    const dos = await start(t, { c: cdTree({ without: ["TITLE\\"] }) });
    const title = "title\\title.pcx Not Found!\r\n";
    await waitStdout(dos, title, 1);
    // Any other key sets the mode again (the screen blank, the message back at
    // the top) and reads the title anew; so do function keys.
    await dos.key("X");
    await waitStdout(dos, title, 2);
    await dos.key("F5");
    await waitStdout(dos, title, 3);
    // (Waited for, as a shot taken during the mode change can be torn.)
    const oneLine = (s) => litRows(s).length > 0 && litRows(s).every((y) => y < 8);
    await dos.waitShot(oneLine, { what: () => "the message alone on the first line" });

    await dos.key("1");
    await waitStdout(dos, "title\\demo1.pcx Not Found!\r\n");
    // Drawn below the title's message: no mode change between the two.
    await dos.waitShot((s) => litRows(s).some((y) => y >= 8) && litRows(s).every((y) => y < 16), {
      what: () => "the two messages on the first two lines",
    });
    await logLines(dos, 1);
    await dos.key("Space");
    await waitStdout(dos, title, 4);

    await dos.key("2");
    for (const n of ["demo2", "qbx3re1", "qbx3re2", "qbx3re3"]) {
      await waitStdout(dos, `title\\${n}.pcx Not Found!\r\n`);
      await dos.key("A");
    }
    assert.match((await logLines(dos, 2))[1], ran("QBX3.EXE", "C:\\QBX3", "03"));
    await dos.key("Space");
    await waitStdout(dos, title, 5);
    await dos.key("3");
    await waitStdout(dos, "title\\demo3.pcx Not Found!\r\n");
    await dos.key("A");
    assert.match((await logLines(dos, 3))[2], ran("RUMEL.EXE", "C:\\RUMEL", "13"));
    await dos.key("Space");
    await waitStdout(dos, title, 6);
    await quit(dos);
  });

  // ImageMagick writes the PCX files here: a peer encoder nobody here wrote.
  function magick(name, size, source) {
    const convert = ["/usr/bin/convert", "/usr/bin/convert-im6.q16"].find((p) => fs.existsSync(p));
    if (!convert) throw new Error("ImageMagick is missing (scripts/deps.sh installs it)");
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "krx-pcx-"));
    const file = path.join(dir, name);
    execFileSync(convert, ["-seed", "7", "-size", size, ...source, "-colors", "250", "-type", "Palette", `PCX:${file}`]);
    const bytes = new Uint8Array(fs.readFileSync(file));
    fs.rmSync(dir, { recursive: true });
    return bytes;
  }

  test("PCX files from ImageMagick of several sizes are shown exactly, each over the one before", async (t) => {
    const files = {
      "TITLE\\DEMO2.PCX": magick("full.pcx", "320x200", ["plasma:orange-navy"]),
      "TITLE\\QBX3RE1.PCX": magick("small.pcx", "100x60", ["gradient:red-blue", "-fill", "yellow", "-draw", "circle 50,30 50,10"]),
      "TITLE\\QBX3RE2.PCX": magick("large.pcx", "400x260", ["plasma:green-purple"]),
      "TITLE\\QBX3RE3.PCX": magick("odd.pcx", "17x3", ["xc:teal", "-fill", "white", "-draw", "point 3,1"]),
    };
    for (const [n, f] of Object.entries(files)) assert.equal(f[1], 5, `${n} is a version 5 file`);
    const dos = await start(t, { c: cdTree({ add: files }) });
    await dos.expectPicture(TITLE(), { ...MODE13, timeout: 30000 });
    await dos.key("2");
    const screen = new Screen13();  // the mode set before the title blanked it
    for (const n of ["DEMO2", "QBX3RE1", "QBX3RE2", "QBX3RE3"]) {
      assert.equal(screen.show(files[`TITLE\\${n}.PCX`]), "shown");
      await dos.expectPicture(screen.picture(), MODE13);
      await dos.key("A");
    }
    await logLines(dos, 1);
  });

  // A version 5 file around coded data that no encoder made: the header's
  // rows and row length, the data, the palette block.
  function rawPcx({ miny = 0, maxy = 199, bytes = 320, data }) {
    const head = new Uint8Array(128), dv = new DataView(head.buffer);
    head[0] = 10, head[1] = 5, head[2] = 1, head[3] = 8, head[65] = 1;
    dv.setInt16(6, miny, true), dv.setInt16(10, maxy, true), dv.setInt16(66, bytes, true);
    const palette = Array.from({ length: 768 }, (_, i) => (i * 37) & 0xff);
    return Uint8Array.from([...head, ...data, 12, ...palette]);
  }
  // Codes from a fixed generator: pick(r) maps a random number to the next bytes.
  function codes(n, seed, pick) {
    const out = [];
    let s = seed;
    while (out.length < n) {
      s = (s * 1103515245 + 12345) >>> 0;
      out.push(...pick(s >>> 8));
    }
    return out.slice(0, n);
  }
  const anyByte = (r) => [r & 0xff];
  const zeroRunsAndPixels = (r) => (r & 3 ? [0xc0, r >> 8 & 0xff] : [r >> 8 & 0xbf]);

  // The four pictures behind key 2, each as the reader model shows it over the
  // one before, and the menu's one log line.
  async function showsAsModelSays(t, files) {
    const dos = await start(t, { c: cdTree({ add: files }) });
    await dos.expectPicture(TITLE(), { ...MODE13, timeout: 30000 });
    await dos.key("2");
    const screen = new Screen13();
    for (const n of ["DEMO2", "QBX3RE1", "QBX3RE2", "QBX3RE3"]) {
      assert.equal(screen.show(files[`TITLE\\${n}.PCX`]), "shown");
      await dos.expectPicture(screen.picture(), MODE13);
      await dos.key("A");
    }
    await logLines(dos, 1);
  }

  test("damaged and unusual coded data is drawn as the reader model says, on every row", async (t) => {
    const files = {
      // Random bytes: every kind of code, runs over the row ends and over the
      // screen's end, count-0 runs; a file over 16 KB, read from its end first.
      "TITLE\\DEMO2.PCX": rawPcx({ data: codes(30000, 1, anyByte) }),
      // Cut: the rows run on through the colours, then the end reads as 255.
      "TITLE\\QBX3RE1.PCX": rawPcx({ bytes: 330, data: codes(3000, 2, anyByte) }),
      // Rows of 20,000 pixels, most codes count-0 runs: many refills inside a row.
      "TITLE\\QBX3RE2.PCX": rawPcx({ maxy: 5, bytes: 20000, data: codes(90000, 3, zeroRunsAndPixels) }),
      // Rows of no pixels take one code each; the row count wraps to a tall picture.
      "TITLE\\QBX3RE3.PCX": rawPcx({ miny: 5, maxy: -20, bytes: -5, data: codes(500, 4, anyByte) }),
    };
    await showsAsModelSays(t, files);
  });

  // Files on both sides of where the reader's first read ends (16384 bytes):
  // taken whole, or the palette block read from the end and the data read on
  // from there, once or across several reads.
  test("files around the reader's first read are shown whole, palette and data", async (t) => {
    const sized = (n, seed) => rawPcx({ data: codes(n - 128 - 769, seed, anyByte) });
    const files = {
      "TITLE\\DEMO2.PCX": sized(16383, 5),
      "TITLE\\QBX3RE1.PCX": sized(16384, 6),
      "TITLE\\QBX3RE2.PCX": sized(16385, 7),
      "TITLE\\QBX3RE3.PCX": sized(40000, 8),
    };
    await showsAsModelSays(t, files);
  });

  // ---- pictures from the suite's encoders -------------------------------------

  function random(seed) {
    let s = seed >>> 0;
    return () => ((s = (Math.imul(s, 1664525) + 1013904223) >>> 0) / 2 ** 32);
  }
  // Runs of 1 to 100 pixels (cut at 63 and at the row ends), every value from
  // 0 to 255 among the first runs, C0h and over too; 256 distinct colours of
  // the DAC (8-bit form), so that a wrong value shows as a wrong colour.
  function randomPicture(width, height, seed) {
    const rnd = random(seed);
    const pixels = new Uint8Array(width * height);
    for (let i = 0, run = 0; i < pixels.length; run++) {
      const n = 1 + Math.floor(rnd() * 100);
      pixels.fill(run < 256 ? (run * 167) & 0xff : Math.floor(rnd() * 256), i, i + n);
      i += n;
    }
    const seen = new Set(), rgb8 = new Uint8Array(768);
    for (let i = 0; i < 256; ) {
      const c = Math.floor(rnd() * 2 ** 18);
      if (seen.has(c)) continue;
      seen.add(c);
      [c >> 12, (c >> 6) & 63, c & 63].forEach((v, k) => (rgb8[3 * i + k] = (v << 2) | (v >> 4)));
      i++;
    }
    return { width, height, pixels, rgb8 };
  }
  // What mkpcx reads: a 24-bit BMP, bottom row first.
  function bmp(p) {
    const stride = (p.width * 3 + 3) & ~3, f = Buffer.alloc(54 + stride * p.height);
    f.write("BM", 0), f.writeUInt32LE(f.length, 2), f.writeUInt32LE(54, 10), f.writeUInt32LE(40, 14);
    f.writeInt32LE(p.width, 18), f.writeInt32LE(p.height, 22), f.writeUInt16LE(1, 26), f.writeUInt16LE(24, 28);
    for (let y = 0; y < p.height; y++)
      for (let x = 0; x < p.width; x++) {
        const v = p.pixels[y * p.width + x], at = 54 + (p.height - 1 - y) * stride + 3 * x;
        f[at] = p.rgb8[3 * v + 2], f[at + 1] = p.rgb8[3 * v + 1], f[at + 2] = p.rgb8[3 * v];
      }
    return f;
  }
  // What pcxcode reads: an uncoded 256-colour PCX at the picture's own size.
  function plainPcx(p) {
    const head = Buffer.alloc(128);
    head[0] = 10, head[1] = 5, head[2] = 0, head[3] = 8, head[65] = 1;
    head.writeUInt16LE(p.width - 1, 8), head.writeUInt16LE(p.height - 1, 10), head.writeUInt16LE(p.width, 66);
    return Buffer.concat([head, p.pixels, Buffer.from([12]), p.rgb8]);
  }
  // The picture coded by a tool: mkpcx (320x200 only, so the picture goes in
  // at that size and its colours come back unchanged, whatever numbers they
  // get) or pcxcode (any size, its own numbers).  The picture returned is in
  // the file's numbers and colours, which the screen keeps for the next one.
  function coded(tool, p) {
    const file = codedFile(tool, p);
    const rgb8 = file.subarray(file.length - 768), number = new Map();
    for (let j = 0; j < 256; j++) number.set(dac(rgb8, j), j);
    const to = Array.from({ length: 256 }, (_, v) => number.get(dac(p.rgb8, v)));
    assert.ok(to.every((j) => j !== undefined), `${tool} kept every colour`);
    return { p: { ...p, pixels: Uint8Array.from(p.pixels, (v) => to[v]), rgb8 }, file };
  }
  const dac = (rgb8, i) => (rgb8[3 * i] >> 2) << 12 | (rgb8[3 * i + 1] >> 2) << 6 | rgb8[3 * i + 2] >> 2;
  function codedFile(tool, p) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "krx-pcx-"));
    try {
      const input = path.join(dir, tool === "mkpcx" ? "in.bmp" : "in.pcx"), out = path.join(dir, "out.pcx");
      fs.writeFileSync(input, tool === "mkpcx" ? bmp(p) : plainPcx(p));
      execFileSync(tool === "mkpcx" ? path.join(outDir, "tools", "mkpcx") : path.join(outDir, "obj", "picshow", "tools", "pcxcode"), [input, out]);
      return new Uint8Array(fs.readFileSync(out));
    } finally {
      fs.rmSync(dir, { recursive: true });
    }
  }
  // The screen after the picture, from the picture itself: its rows at the
  // left edge (with the writer's pad byte of 0 that makes a scan line's
  // length even), the rest as it was, the colours its own.
  function paint(screen, p) {
    const line = (p.width + 1) & ~1;
    for (let y = 0; y < p.height; y++)
      for (let x = 0; x < line; x++) screen.pixels[y * 320 + x] = x < p.width ? p.pixels[y * p.width + x] : 0;
    screen.palette = Uint8Array.from(p.rgb8, (v) => v >> 2);
  }

  const ROUND_TRIPS = [
    // one menu run: the title, then the four pictures of choice 2, each over the one before
    [["mkpcx", 320, 200], ["pcxcode", 319, 200], ["pcxcode", 200, 150], ["pcxcode", 63, 17], ["pcxcode", 1, 200]],
    [["pcxcode", 320, 200], ["mkpcx", 320, 200], ["pcxcode", 255, 99], ["pcxcode", 64, 64], ["pcxcode", 17, 3]],
  ];

  test("random pictures coded by mkpcx and by pcxcode are shown exactly, each over the one before", async (t) => {
    let seed = 1;
    for (const run of ROUND_TRIPS)
      await t.test(run.map(([tool, w, h]) => `${tool} ${w}x${h}`).join(", "), async (t) => {
        const pictures = run.map(([tool, w, h]) => {
          return coded(tool, randomPicture(w, h, seed++));
        });
        const names = ["TITLE", "DEMO2", "QBX3RE1", "QBX3RE2", "QBX3RE3"];
        const add = Object.fromEntries(names.map((n, i) => [`TITLE\\${n}.PCX`, pictures[i].file]));
        const dos = await start(t, { c: cdTree({ add }) });
        const screen = new Screen13();
        for (const [i, { p }] of pictures.entries()) {
          paint(screen, p);
          await dos.expectPicture(screen.picture(), { ...MODE13, timeout: i ? undefined : 30000 });
          await dos.key(i ? "A" : "2");
        }
        await logLines(dos, 1);
      });
  });

  // A 16-colour file: four planes of one bit, no palette block at the end.
  function sixteenColours() {
    const head = new Uint8Array(128), dv = new DataView(head.buffer);
    head[0] = 10, head[1] = 5, head[2] = 1, head[3] = 1, head[65] = 4;
    dv.setInt16(8, 319, true), dv.setInt16(10, 199, true), dv.setInt16(66, 40, true);
    for (let i = 0; i < 48; i++) head[16 + i] = i * 5;
    const data = [];
    for (let i = 0; i < 200 * 4; i++) data.push(0xc0 | 40, i % 3 ? 0x55 : 0xaa);
    return Uint8Array.from([...head, ...data]);
  }

  test("a 16-colour PCX shows nothing and says nothing; a file of another version gets its message", async (t) => {
    const wrong = cdFile("TITLE\\DEMO1.PCX");
    wrong[1] = 3;
    const sixteen = sixteenColours();
    assert.notEqual(sixteen[sixteen.length - 769], 12);
    const dos = await start(t, { c: cdTree({ add: { "TITLE\\TITLE.PCX": sixteen, "TITLE\\DEMO1.PCX": wrong } }) });
    await dos.waitShot((s) => /Drive C is mounted/.test(dos.stdout) && s.width >= 320 && s.height >= 200, { timeout: 30000 });
    // The title stays a black mode 13h screen with no message, waiting for its key.
    await dos.key("X");
    await dos.key("1");
    await waitStdout(dos, "Not a 256 color PCX file.\r\n\r\n");
    assert.doesNotMatch(dos.stdout, /Not Found/);
    const [line] = await logLines(dos, 1);
    assert.match(line, ran("CD_INST.EXE", "C:\\", "03"));
    assert.equal(count(dos.stdout, "Not a 256"), 1);
    await dos.key("Space");
    await dos.expectPicture({ width: 320, height: 200, pixels: new Uint8Array(64000), palette: new Uint8Array(768) }, MODE13);
    await quit(dos);
  });

  test("the CD image starts the menu from its own drive", async (t) => {
    const dos = await start(t, {
      c: {},
      autoexec: ["d:"],
      more: { images: [{ drive: "D", file: path.join(outDir, "krxcd.iso"), type: "iso" }] },
    });
    await dos.expectPicture(TITLE(), { ...MODE13, timeout: 30000 });
    await dos.key("1");
    const [line] = await logLines(dos, 1);
    assert.match(line, ran("CD_INST.EXE", "D:\\", "03"));
    await backToTitle(dos);
    await quit(dos);
  });

  // ---- programs that cannot be started ----------------------------------------

  const cannot = (name) => `Cannot start ${name} (No such file or directory) !!`;
  const PRESS = "Press any key to return to the menu.";
  // The message (its rows from the top) stays in text mode until a key, then
  // the title comes back.
  async function toldUntilKey(dos, ...said) {
    const screen = await dos.waitText(said[0], { row: 0, col: 0 });
    said.forEach((line, row) => assert.equal(screen.row(row).trimEnd(), line, screen.toString()));
    assert.ok(screen.find(PRESS, { row: said.length + 1 }), screen.toString());
    await new Promise((r) => setTimeout(r, 1500));
    assert.ok((await dos.screen()).find(said[0]), "still shown without a key");
    await backToTitle(dos);
  }
  const showDemos2 = async (dos) => {
    for (const n of ["DEMO2", "QBX3RE1", "QBX3RE2", "QBX3RE3"]) {
      await dos.expectPicture(picture(cdFile(`TITLE\\${n}.PCX`)), MODE13);
      await dos.key("A");
    }
  };

  test("a program that is not there is named in text mode until a key, then the title returns", async (t) => {
    const dos = await start(t, { c: cdTree({ without: ["CD_INST.EXE", "QBX3\\QBX3.EXE"] }) });
    await dos.expectPicture(TITLE(), { ...MODE13, timeout: 30000 });
    await dos.key("1");
    await dos.expectPicture(picture(cdFile("TITLE\\DEMO1.PCX")), MODE13);
    await toldUntilKey(dos, cannot("CD_INST.EXE"));
    // A game whose directory is there but not the game: back in the root
    // afterwards, so the pictures are still found.
    await dos.key("2");
    await showDemos2(dos);
    await toldUntilKey(dos, cannot("QBX3\\QBX3.EXE"));
    await dos.key("3");
    await dos.expectPicture(picture(cdFile("TITLE\\DEMO3.PCX")), MODE13);
    await dos.key("A");
    const [line] = await logLines(dos, 1);
    assert.match(line, ran("RUMEL.EXE", "C:\\RUMEL", "13"));
    await backToTitle(dos);
    await quit(dos);
  });

  test("a missing game directory is named, and the menu stays in the CD's own directory", async (t) => {
    // The CD in C:\CD without QBX3\ and RUMEL\: "cd.." after a failed "cd"
    // would move the menu to C:\, where there is no TITLE\.
    const c = {};
    for (const [k, v] of Object.entries(cdTree({ without: ["QBX3\\", "RUMEL\\"] }))) c[`CD\\${k}`] = v;
    const dos = await start(t, { c, autoexec: ["cd CD"] });
    await dos.expectPicture(TITLE(), { ...MODE13, timeout: 30000 });
    await dos.key("2");
    await showDemos2(dos);
    await toldUntilKey(dos, cannot("QBX3\\QBX3.EXE"));
    // Choice 3 starts in mode 13h; its message still comes in text mode.
    await dos.key("3");
    await dos.expectPicture(picture(cdFile("TITLE\\DEMO3.PCX")), MODE13);
    await dos.key("A");
    await toldUntilKey(dos, cannot("RUMEL\\RUMEL.EXE"));
    await dos.key("1");
    const [line] = await logLines(dos, 1);
    assert.match(line, ran("CD_INST.EXE", "C:\\CD", "03"));
    assert.doesNotMatch(dos.stdout, /Not Found/);
    await backToTitle(dos);
    await quit(dos);
  });

  // Every program is on the CD; what cannot start is the command interpreter.
  // Its name is the one tried: COMSPEC's, or \COMMAND.COM without one.
  test("without a command interpreter that starts, each choice names the interpreter, not the program", async (t) => {
    const noShell = (shell) => ["Error: No such file or directory", `Can't run the command interpreter ${shell} !!`];
    const cases = {
      "COMSPEC naming no file": { autoexec: ["set COMSPEC=C:\\NOSHELL.COM"], shell: "C:\\NOSHELL.COM", choices: "123" },
      "COMSPEC unset": { autoexec: ["set COMSPEC="], shell: "\\COMMAND.COM", choices: "3" },
      // ENV.BAT clears every variable the shell has and lists what is left.
      "an empty environment": { autoexec: ["call ENV.BAT"], shell: "\\COMMAND.COM", choices: "2", empty: true },
    };
    const ENV_BAT = ["@echo off", "set >C:\\SETS.TXT", ...["COMSPEC", "PATH", "BLASTER", "STANDIN_LOG"].map((v) => `set ${v}=`), "set >C:\\ENV.TXT", ""].join("\r\n");
    for (const [name, { autoexec, shell, choices, empty }] of Object.entries(cases)) {
      await t.test(name, async (t) => {
        const dos = await start(t, { c: cdTree({ add: { "ENV.BAT": ENV_BAT } }), autoexec });
        await dos.expectPicture(TITLE(), { ...MODE13, timeout: 30000 });
        if (empty) assert.equal(text(await dos.readFile("C:\\ENV.TXT")), "", `left: ${text(await dos.readFile("C:\\SETS.TXT"))}`);
        for (const key of choices) {
          await dos.key(key);
          if (key === "1") await dos.expectPicture(picture(cdFile("TITLE\\DEMO1.PCX")), MODE13);
          if (key === "2") await showDemos2(dos);
          if (key === "3") {
            await dos.expectPicture(picture(cdFile("TITLE\\DEMO3.PCX")), MODE13);
            await dos.key("A");
          }
          await toldUntilKey(dos, ...noShell(shell));
        }
        assert.equal(await dos.readFile(LOG), null, "no program ran");
        assert.doesNotMatch(dos.stdout, /Cannot start/);
        await quit(dos);
      });
    }
  });
});
