// The harness's own checks: the text decoder against a screen of every
// character in many attributes, keys and mouse as a DOS program receives them,
// the picture comparison through each machine's scale and DAC, and the drives.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { startDos, testFile, fontFor, comparePicture, dacToRgb, makeFloppy, floppyFiles } from "./lib/index.mjs";

const FONTCAL = testFile("FONTCAL.EXE");
const cal = (run, more = {}) => ({ c: { "FONTCAL.EXE": FONTCAL }, run: `FONTCAL.EXE ${run}`, ...more });
const hex4 = (n) => n.toString(16).toUpperCase().padStart(4, "0");

// The pattern screen of FONTCAL: cell i holds code i & 255 in attribute
// (i*13 + (i>>8)*71 + 31) & 255.
const patternCell = (i) => {
  const a = (i * 13 + (i >> 8) * 71 + 31) & 255;
  return { ch: i & 255, fg: a & 15, bg: a >> 4 };
};

// How the decoder reads a cell that looks like another one.  In the PC font
// 00h, 20h and FFh are blank and DBh is solid; DEh and DFh are DDh and DCh
// with the colours swapped, and in 8-dot cells so are 08h and 0Ah of 07h, 09h.
function reading({ ch, fg, bg }, cellW) {
  if (fg === bg || ch === 0x00 || ch === 0x20 || ch === 0xff) return { ch: 0x20, fg: null, bg };
  if (ch === 0xdb) return { ch: 0x20, fg: null, bg: fg };
  const inverse = { 0xde: 0xdd, 0xdf: 0xdc, ...(cellW === 8 ? { 0x08: 0x07, 0x0a: 0x09 } : {}) };
  if (inverse[ch] !== undefined) return { ch: inverse[ch], fg: bg, bg: fg };
  return { ch, fg, bg };
}

// The 16 text colours as 6-bit DAC values (the EGA colours).
const TEXT_DAC = Array.from({ length: 16 }, (_, i) => {
  const hi = i & 8 ? 0x15 : 0;
  const rgb = [(i >> 2) & 1, (i >> 1) & 1, i & 1].map((b) => b * 0x2a + hi);
  if (i === 6) rgb[1] = 0x15; // brown
  return rgb;
});

const TEXT_MACHINES = [
  { emulator: "dosbox", machine: "svga_s3", size: [640, 400] },
  { emulator: "dosbox", machine: "vgaonly", size: [720, 400] },
  { emulator: "dosbox", machine: "ega", size: [640, 350] },
  { emulator: "dosbox", machine: "cga", size: [640, 400] },
  { emulator: "dosbox-x", machine: "svga_s3", size: [720, 400] },
];

describe("text screen decoding", { concurrency: true }, () => {
  for (const m of TEXT_MACHINES) {
    test(`every code in many attributes on ${m.emulator} ${m.machine}`, async (t) => {
      const dos = await startDos(t, cal("pattern", m));
      const font = await fontFor(m.emulator, m.machine);
      // The last cell is drawn last; then a fresh shot holds the whole pattern.
      await dos.waitScreen((s) => s.is(24, 79, patternCell(1999)), { what: "the pattern's last cell" });
      const s = await dos.screen();
      assert.deepEqual([s.shot.width, s.shot.height, s.rows, s.cols], [...m.size, 25, 80]);
      const wrong = [];
      for (let i = 0; i < 2000; i++) {
        const r = Math.floor(i / 80), c = i % 80, want = patternCell(i);
        const got = s.cell(r, c), read = reading(want, font.cellW);
        if (!s.is(r, c, want) || got.ch !== read.ch || got.fg !== read.fg || got.bg !== read.bg) {
          wrong.push(`(${r},${c}) code ${want.ch} ${want.fg}/${want.bg}: read ${JSON.stringify(got)}, expected ${JSON.stringify(read)}`);
        }
      }
      assert.deepEqual(wrong.slice(0, 20), [], `${wrong.length} cells wrong`);
      // Codes 65..67 sit at row 0, columns 65..67 in three colour pairs.
      assert.deepEqual(s.find(String.fromCharCode(0x41, 0x42, 0x43)), { row: 0, col: 65 });
      assert.equal(s.is(0, 65, { ch: "B" }), false);
    });
  }

  test("the palette is the 16 EGA colours through each machine's DAC", async () => {
    for (const m of TEXT_MACHINES.filter((x) => x.machine !== "cga")) {
      const font = await fontFor(m.emulator, m.machine);
      const want = TEXT_DAC.map((v) => dacToRgb(v, m)).map(([r, g, b]) => (r << 16) | (g << 8) | b);
      assert.deepEqual(font.palette.map((p) => p.toString(16)), want.map((p) => p.toString(16)), `${m.emulator} ${m.machine}`);
    }
  });
});

describe("keys reach the DOS program", () => {
  // [what to do, the key word (scan code, character) of the enhanced BIOS read]
  const cases = [
    [["Enter"], 0x1c0d], [["Tab"], 0x0f09], [["Backspace"], 0x0e08], [["Space"], 0x3920],
    [["F1"], 0x3b00], [["F3"], 0x3d00], [["F4"], 0x3e00], [["F10"], 0x4400], [["F11"], 0x8500], [["F12"], 0x8600],
    [["Up"], 0x48e0], [["Down"], 0x50e0], [["Left"], 0x4be0], [["Right"], 0x4de0],
    [["Home"], 0x47e0], [["End"], 0x4fe0], [["PgUp"], 0x49e0], [["PgDn"], 0x51e0],
    [["Insert"], 0x52e0], [["Delete"], 0x53e0],
    [["KP_Add"], 0x4e2b], [["KP_Subtract"], 0x4a2d], [["KP_Multiply"], 0x372a], [["KP_Divide"], 0xe02f],
    [["KP_Enter"], 0xe00d], [["KP_8"], 0x4800], [["KP_2"], 0x5000],
    [["a"], 0x1e61], [["Z"], 0x2c7a], [["0"], 0x0b30], [["9"], 0x0a39],
    [["-"], 0x0c2d], [["="], 0x0d3d], [["["], 0x1a5b], [["]"], 0x1b5d], [[";"], 0x273b],
    [["'"], 0x2827], [[","], 0x332c], [["."], 0x342e], [["/"], 0x352f], [["\\"], 0x2b5c], [["`"], 0x2960],
    [["combo", "LShift", "F3"], 0x5600], [["combo", "RShift", "a"], 0x1e41], [["combo", "LCtrl", "A"], 0x1e01],
    [["combo", "LAlt", "X"], 0x2d00],
    [["type", "Hi!"], [0x2348, 0x1769, 0x0221]], [["type", "a:\\>?\r"], [0x1e61, 0x273a, 0x2b5c, 0x343e, 0x353f, 0x1c0d]],
  ];

  test("every key name and typed text gives its scan code and character", async (t) => {
    const dos = await startDos(t, cal("keys"));
    await dos.waitText("KEYS", { row: 0, col: 0 });
    const want = [];
    for (const [[what, ...args], words] of cases) {
      if (what === "combo") await dos.combo(...args);
      else if (what === "type") await dos.type(args[0]);
      else await dos.key(what);
      want.push(...[words].flat());
    }
    const cell = (k) => [2 + Math.floor(k / 16), (k % 16) * 5];
    const last = cell(want.length - 1);
    await dos.waitText(hex4(want.at(-1)), { row: last[0], col: last[1] });
    const s = await dos.screen();
    const got = want.map((_, k) => s.row(cell(k)[0]).slice(cell(k)[1], cell(k)[1] + 4));
    assert.deepEqual(got, want.map(hex4));
    await dos.key("Esc");
    assert.equal(await dos.waitExit(), want.length);
  });
});

describe("mouse", () => {
  test("pixel positions of the text screen reach the driver", async (t) => {
    const dos = await startDos(t, cal("mouse"));
    await dos.waitText("MOUSE", { row: 1, col: 0 });
    const shot = await dos.shot();
    assert.deepEqual([dos.ci.width(), dos.ci.height()], [shot.width, shot.height]);
    // The driver's text-mode range is 640x200, in steps of one cell (8).
    for (const [x, y] of [[0, 0], [320, 200], [639, 399], [100, 37], [17, 391]]) {
      await dos.mouseMove(x, y);
      const mx = Math.floor((x * 640) / shot.width) & ~7, my = Math.floor((y * 200) / shot.height) & ~7;
      await dos.waitText(`X=${hex4(mx)} Y=${hex4(my)} B=0000`, { row: 0, col: 0 });
    }
    for (const [action, button, b] of [["mouseDown", 0, 1], ["mouseDown", 1, 3], ["mouseUp", 0, 2], ["mouseUp", 1, 0]]) {
      await dos[action](button);
      await dos.waitText(`B=${hex4(b)}`, { row: 0, col: 14 });
    }
    await dos.key("Esc");
    assert.equal(await dos.waitExit(), 0);
  });

  test("pixel positions of a mode 13h screen reach the driver", async (t) => {
    const dos = await startDos(t, cal("mouse13"));
    await dos.waitShot((s) => s.width === 320 && s.height === 200, { what: "mode 13h" });
    for (const [x, y] of [[160, 100], [0, 0], [319, 199], [33, 7]]) {
      await dos.mouseMove(x, y);
      // Mode 13h's range is 640x200: two driver steps a pixel across.
      const want = `X=${hex4(2 * x)} Y=${hex4(y)} B=0000`;
      await dos.key("P");
      const line = Buffer.from(await dos.waitFile("C:\\MOUSE.TXT", { until: (b) => Buffer.from(b).toString() === want })).toString();
      assert.equal(line, want);
    }
    await dos.key("Esc");
    assert.equal(await dos.waitExit(), 0);
  });
});

describe("pictures", { concurrency: true }, () => {
  // FONTCAL's DAC ramp: entry i is (i,0,0), (0,i-64,0), (0,0,i-128), then
  // (j, 63-j, 3j & 63); pixel (x,y) is (3x+5y) & 255.
  const palette = new Uint8Array(768);
  for (let i = 0; i < 256; i++) {
    const v = i & 63;
    const rgb = i < 64 ? [v, 0, 0] : i < 128 ? [0, v, 0] : i < 192 ? [0, 0, v] : [v, 63 - v, (3 * v) & 63];
    palette.set(rgb, 3 * i);
  }
  const picture = (x0, y0, w, h, pal = palette) => ({
    width: w, height: h, palette: pal,
    pixels: Uint8Array.from({ length: w * h }, (_, k) => (3 * (x0 + (k % w)) + 5 * (y0 + Math.floor(k / w))) & 255),
  });
  const ramp = picture(0, 0, 320, 200);

  for (const [emulator, machine, size] of [["dosbox", "svga_s3", [320, 200]], ["dosbox", "vgaonly", [640, 400]], ["dosbox-x", "svga_s3", [640, 400]]]) {
    test(`the DAC ramp in mode 13h on ${emulator} ${machine}`, async (t) => {
      const dos = await startDos(t, cal("dac", { emulator, machine }));
      await dos.expectPicture(ramp);
      const shot = await dos.shot();
      assert.deepEqual([shot.width, shot.height], size);
      // A part of it placed where it lies on the screen matches too.
      const part = comparePicture(shot, picture(10, 20, 50, 40), { x: 10, y: 20, screenWidth: 320, screenHeight: 200, emulator, machine });
      assert.equal(part.mismatches, 0);
      assert.equal(part.total, 50 * 40 * (size[0] / 320) * (size[1] / 200));
      // One green step off in one entry is seen, at that entry's first pixel.
      const off = new Uint8Array(palette);
      off[3 * 70 + 1] += 1;
      const bad = comparePicture(shot, { ...ramp, palette: off }, { emulator, machine });
      assert.ok(bad.mismatches > 0);
      const k = ramp.pixels.indexOf(70);
      assert.deepEqual([bad.first.x, bad.first.y], [k % 320, Math.floor(k / 320)]);
    });
  }
});

describe("drives and files", () => {
  test("C: and A: folders, reading files back, waiting for a file", async (t) => {
    const dos = await startDos(t, {
      c: { "FONTCAL.EXE": FONTCAL, "SUB\\DEEP\\X.BIN": new Uint8Array([0, 1, 254, 255]), "EMPTY\\": null },
      a: { "IN.TXT": "from a\r\n" },
      autoexec: ["FONTCAL.EXE keys", "copy A:\\IN.TXT C:\\EMPTY\\OUT.TXT", "echo later>C:\\LATER.TXT"],
      run: "FONTCAL.EXE exit 3",
    });
    await dos.waitText("KEYS");
    // A name looked for before the file exists must still read once it does.
    assert.equal(await dos.readFile("C:\\LATER.TXT"), null);
    assert.equal(await dos.exists("c:\\sub\\deep\\x.bin"), true);
    assert.deepEqual([...(await dos.readFile("C:\\SUB\\DEEP\\X.BIN"))], [0, 1, 254, 255]);
    await dos.key("Esc");
    assert.equal(Buffer.from(await dos.waitFile("C:\\LATER.TXT")).toString(), "later\r\n");
    assert.equal(await dos.waitExit(), 3);
    assert.equal(Buffer.from(await dos.readFile("C:\\EMPTY\\OUT.TXT")).toString(), "from a\r\n");
    assert.deepEqual(await dos.files("C:"), ["C:\\EMPTY\\OUT.TXT", "C:\\FONTCAL.EXE", "C:\\LATER.TXT", "C:\\SUB\\DEEP\\X.BIN"]);
    assert.deepEqual(await dos.files("A:"), ["A:\\IN.TXT"]);
  });

  test("a nearly full floppy image: DOS sees its room, and what DOS writes is in the image", async (t) => {
    const image = makeFloppy({ files: { "HELLO.TXT": "hi" }, free: 1024 });
    const dos = await startDos(t, {
      c: { "SMALL.TXT": "small file\r\n" },
      images: [{ drive: "A", bytes: image }],
      autoexec: ["copy C:\\SMALL.TXT A:\\"],
      run: "dir A:\\",
    });
    assert.equal(await dos.waitExit(), 0);
    assert.match(dos.stdout, /HELLO\s+TXT\s+2 /);
    const free = Number(/([\d,.]+) Bytes free/i.exec(dos.stdout.split("Directory of A:").at(-1))[1].replace(/\D/g, ""));
    assert.ok(free <= 1024 - 512, `free ${free}`);
    const files = floppyFiles(await dos.readImage(0));
    assert.equal(Buffer.from(files["SMALL.TXT"]).toString(), "small file\r\n");
  });
});
