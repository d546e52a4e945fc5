// krxsetup in the emulator, installed in C:\KRX: the main screen, the selection
// bar, every option's edit, KRX.CFG and KRX.BAT byte for byte, the exit, and the
// mouse pointer drawn over the text screen.
import { test } from "node:test";
import assert from "node:assert/strict";
import { startDos, fontFor, makeFloppy } from "./lib/index.mjs";
import { EXE, PROG, CFG, BAT, text, batOf, DEFAULT_CFG } from "./lib/krxsetup.mjs";

const DEFAULT_BAT = batOf("LH krx4g A M4 C G X16 H37 L4A W4E #C:\\KRX @PIC# %1 %2 %3 %4");

function start(t, { files = {}, autoexec = [], run = PROG, emulator, conf } = {}) {
  const c = { "KRX\\KRXSETUP.EXE": EXE };
  for (const [k, v] of Object.entries(files)) c[k] = typeof v === "string" ? Buffer.from(v, "latin1") : v;
  return startDos(t, { ...(emulator ? { emulator } : {}), ...(conf ? { conf } : {}), c, autoexec, run });
}

// ---- the screen as the script and the option values must give it -------------

const LABELS = [
  "   LoadHigh to UMB   =", "A: Auto Lock Quickly =", "V: VESA support      =", "M: Mouse calling     =",
  "C: System clock      =", "X: Reserved XMS (MB) =", "H: Hot Key           =", "L: Hot Load Key      =",
  "W: Hot Write Key     =", "N: Reset 8259        =", "G: Load Key          =", "#: Temp path         =",
  "@: QMB full name     =",
];

const DEFAULT_VALUES = {
  ynf1: 1, ynf2: 1, ynf3: 3, ynf4: 4, ynf5: 0, ynf7: 1, ynf8: 0, xms: "16",
  keys: [["  *  ", "37"], ["  -  ", "4A"], ["  +  ", "4E"]], tmp: "C:\\KRX", qmb: "PIC#",
};

// 25 x 80 of { ch, attr }; ch null where the dimmed screen keeps what DOS left.
function model(v = DEFAULT_VALUES, barRow = 5) {
  const m = Array.from({ length: 25 }, () => Array.from({ length: 80 }, () => null));
  const put = (r, c, s, attr) => { for (let i = 0; i < s.length; i++) m[r][c + i] = { ch: s.charCodeAt(i), attr }; };
  const fill = (r, c0, c1, attr) => put(r, c0, " ".repeat(c1 - c0 + 1), attr);
  for (let r = 1; r <= 23; r++) for (let c = 0; c < 80; c++) m[r][c] = { ch: null, attr: 0x80 };
  fill(0, 0, 79, 0x3f); put(0, 28, "Korvex SETUP", 0x3f); put(0, 67, "version 5.0", 0x3f);
  fill(3, 4, 73, 0xe0); put(3, 37, "SETUP", 0xe0);
  for (let r = 4; r <= 18; r++) { fill(r, 4, 73, 0x1f); fill(r, 74, 75, 0x07); }
  LABELS.forEach((l, i) => put(5 + i, 9, l, 0x1e));
  fill(19, 6, 75, 0x07);
  fill(20, 4, 73, 0xa0); put(20, 38, "Key", 0xa0);
  fill(21, 4, 73, 0x1f); put(21, 6, "F3", 0x5f); put(21, 8, ": Save and exit   ", 0x1f);
  put(21, 26, "F4", 0x5f); put(21, 28, ": Exit without save", 0x1f); fill(21, 74, 75, 0x07);
  fill(22, 6, 75, 0x07);
  fill(24, 0, 79, 0x3f); put(24, 50, "Designed by Ostrand", 0x3f);
  // display
  const badge = (r, on) => put(r, 58, on ? " ON " : " OFF", on ? 0x1b : 0x1c);
  badge(5, v.ynf1 === 1); badge(6, v.ynf2 === 1);
  put(7, 59, v.ynf3 === 3 ? "Auto" : `V${v.ynf3}`, 0x1b);
  if (v.ynf4) put(8, 59, `Mode ${v.ynf4}`, 0x1b); else put(8, 59, "OFF    ", 0x1c);
  badge(9, v.ynf5 === 1);
  put(10, 58, `[${v.xms}]  `, 0x1e);
  v.keys.forEach(([name, hex], i) => { put(11 + i, 56, `[${name}]`, 0x1e); put(11 + i, 64, `(${hex})`, 0x1e); });
  badge(14, v.ynf7 === 1);
  put(15, 59, v.ynf8 === 1 ? "Q16" : "QMB", 0x1b);
  for (const [r, s] of [[16, v.tmp], [17, v.qmb]]) { fill(r, 32, 67, 0x0f); put(r, 32, s, 0x0f); }
  if (barRow !== null) for (let c = 8; c <= 31; c++) m[barRow][c] = { ...m[barRow][c], attr: 0x4f };
  return m;
}

function mismatches(screen, m) {
  const bad = [];
  for (let r = 0; r < 25; r++) {
    for (let c = 0; c < 80; c++) {
      const e = m[r][c];
      if (!e) continue;
      const want = { fg: e.attr & 15, bg: e.attr >> 4 };
      if (e.ch !== null) want.ch = e.ch;
      const d = screen.cell(r, c);
      const ok = e.ch === null ? d.bg === want.bg || d.fg === want.bg || screen.is(r, c, { bg: want.bg }) : screen.is(r, c, want);
      if (!ok) bad.push(`(${r},${c}) want ${JSON.stringify(want)} got ${JSON.stringify(screen.cell(r, c))}`);
    }
  }
  return bad;
}

async function waitModel(dos, m, what) {
  let last = [];
  try {
    return await dos.waitScreen((s) => (last = mismatches(s, m)).length === 0, { timeout: 20000, what });
  } catch (err) {
    assert.fail(`${what}: ${last.length} cells differ, first: ${last.slice(0, 8).join("; ")}\n${err.message}`);
  }
}

// The 0-based row of the selection bar (bright white on red at column 8), or -1.
const barRow = (s) => {
  for (let r = 5; r <= 17; r++) if (s.is(r, 8, { ch: 0x20, bg: 4 }) && s.is(r, 31, { ch: 0x20, bg: 4 })) return r;
  return -1;
};
const waitBar = (dos, row) => dos.waitScreen((s) => barRow(s) === row, { timeout: 20000, what: `bar on row ${row}` });
const ready = (dos) => waitBar(dos, 5);

async function saveAndRead(dos) {
  await dos.key("F3");
  assert.equal(await dos.waitExit(), 0);
  return { cfg: text(await dos.readFile(CFG)), bat: text(await dos.readFile(BAT)) };
}

// ---- keyboard ------------------------------------------------------------------

test("main screen cell by cell; Up on option 1 goes to 13, Down on 13 back to 1", async (t) => {
  const dos = await start(t, { autoexec: ["set TEMP="] });
  await waitModel(dos, model(), "the main screen with the defaults");
  await dos.key("Up");
  await waitModel(dos, model(DEFAULT_VALUES, 17), "the bar on option 13");
  await dos.key("Down");
  await waitModel(dos, model(DEFAULT_VALUES, 5), "the bar back on option 1");
  await dos.keys("Down", "Down", "KP_2", "Up");  // scan codes only: keypad 2 is Down
  await waitBar(dos, 7);
});

test("every option edited once, the bar stays on it, then F3 writes both files", async (t) => {
  const dos = await start(t, { autoexec: ["set TEMP="] });
  await ready(dos);
  const v = structuredClone(DEFAULT_VALUES);
  const step = async (row, what, edit, change) => {
    if (row > 5) await dos.key("Down");
    await waitBar(dos, row);
    await dos.key("Enter");
    if (edit) await edit();
    change(v);
    await waitModel(dos, model(v, row), what);
  };
  const capture = async (row, key, name) => {
    await dos.waitText("Press this Key ...", { row: 11, col: 39 });
    await dos.keyDown(key);  // the port holds the make code while the key is down
    await dos.waitText(`[${name}]`, { row, col: 56 });
    await dos.keyUp(key);
  };
  const entry = async (row, col, width, typed) => {
    await dos.waitScreen((s) => s.row(row).slice(col, col + width).trim() === "", { what: `field on row ${row} cleared` });
    await dos.type(typed);
  };
  await step(5, "LoadHigh off", null, (v) => (v.ynf1 = 0));
  await step(6, "Auto lock off", null, (v) => (v.ynf2 = 0));
  await step(7, "VESA V0", null, (v) => (v.ynf3 = 0));
  await step(8, "mouse calling OFF in light red", null, (v) => (v.ynf4 = 0));
  await step(9, "clock on", null, (v) => (v.ynf5 = 1));
  await step(10, "XMS 8", () => entry(10, 59, 2, "8\r"), (v) => (v.xms = "8"));
  await step(11, "hot key from the left Shift", () => capture(11, "LShift", "LShif"), (v) => (v.keys[0] = ["LShif", "2A"]));
  await step(12, "hot load key from keypad +", () => capture(12, "KP_Add", "  +  "), (v) => (v.keys[1] = ["  +  ", "4E"]));
  await step(13, "hot write key Q", () => capture(13, "Q", "  Q  "), (v) => (v.keys[2] = ["  Q  ", "10"]));
  await step(14, "reset 8259 off", null, (v) => (v.ynf7 = 0));
  await step(15, "load key Q16", null, (v) => (v.ynf8 = 1));
  await step(16, "temp path typed with Backspace", () => entry(16, 32, 36, "D:\\TEMPXX\b\b\r"), (v) => (v.tmp = "D:\\TEMP"));
  await step(17, "QMB name", () => entry(17, 32, 36, "C:\\Q\\A.QMB\r"), (v) => (v.qmb = "C:\\Q\\A.QMB"));
  const f = await saveAndRead(dos);
  assert.equal(f.cfg, "000000000100012A4E10 8 D:\\TEMP C:\\Q\\A.QMB");
  assert.equal(f.bat, batOf("krx4g V0M0 N X8 H2A L4E W10 #D:\\TEMP @C:\\Q\\A.QMB %1 %2 %3 %4"));
});

test("a captured F3 is stored, and the BIOS's copy of it then saves and exits", async (t) => {
  const dos = await start(t, { autoexec: ["set TEMP="] });
  await ready(dos);
  await dos.keys("Up", "Up", "Up", "Up", "Up");  // option 9 by wrapping upwards
  await waitBar(dos, 13);
  await dos.key("Enter");
  await dos.waitText("Press this Key ...", { row: 11, col: 39 });
  await dos.keyDown("F3");
  assert.equal(await dos.waitExit(), 0);
  await dos.keyUp("F3");
  assert.equal(text(await dos.readFile(CFG)), "01010304000100374A3D 16 C:\\KRX PIC#");
});

test("F3 without changes from another current directory rewrites the files beside the program", async (t) => {
  const cfg = "00010104010000384A4E 2 C:\\T @Q";
  const dos = await start(t, {
    files: { "KRX\\KRX.CFG": cfg, "KRX\\KRX.BAT": "old\r\n", "WORK\\KEEP.TXT": "x" },
    autoexec: ["set TEMP=C:\\IGNORED", "cd \\WORK"],
  });
  await waitModel(dos, model({ ...DEFAULT_VALUES, ynf1: 0, ynf3: 1, ynf5: 1, ynf7: 0, xms: "2", keys: [[" Alt ", "38"], ["  -  ", "4A"], ["  +  ", "4E"]], tmp: "C:\\T", qmb: "@Q" }), "the values read");
  const f = await saveAndRead(dos);
  assert.equal(f.cfg, cfg);
  assert.equal(f.bat, batOf("krx4g A V1M4 N G X2 H38 L4A W4E #C:\\T @@Q %1 %2 %3 %4"));
  assert.deepEqual(await dos.files("C"), [BAT, CFG, PROG, "C:\\WORK\\KEEP.TXT"]);
});

for (const [name, temp, shown] of [
  ["TEMP unset: the program's directory", null, "C:\\KRX"],
  ["TEMP set: its value", "D:\\SCRATCH\\T", "D:\\SCRATCH\\T"],
  ["TEMP of 37 characters: taken whole", "C:\\" + "A".repeat(34), "C:\\" + "A".repeat(34)],
  ["TEMP longer than its record: not taken", "C:\\" + "B".repeat(35), "C:\\KRX"],
]) {
  test(`no KRX.CFG, ${name}`, async (t) => {
    const dos = await start(t, { autoexec: [temp === null ? "set TEMP=" : `set TEMP=${temp}`] });
    await waitModel(dos, model({ ...DEFAULT_VALUES, tmp: shown }), `temp path ${shown}`);
    const f = await saveAndRead(dos);
    assert.equal(f.cfg, DEFAULT_CFG.replace("C:\\KRX", shown));
    assert.equal(f.bat, DEFAULT_BAT.replace("#C:\\KRX", "#" + shown));
  });
}

test("F4 then N or another key changes nothing; F4 then Y leaves the files untouched", async (t) => {
  const cfg = "01010304000100374A4E 16 C:\\KRX PIC#", bat = "unchanged\r\n";
  const dos = await start(t, { files: { "KRX\\KRX.CFG": cfg, "KRX\\KRX.BAT": bat } });
  await ready(dos);
  const confirm = async () => {
    await dos.key("F4");
    const s = await dos.waitText("Are you sure ?(Y/N)", { row: 11, col: 39 });
    assert.ok(s.is(11, 54, { ch: "Y", fg: 15, bg: 5 }) && s.is(11, 56, { ch: "N", fg: 15, bg: 5 }) && s.is(11, 55, { ch: "/", fg: 15, bg: 3 }));
    assert.ok(s.is(9, 45, { ch: "M", fg: 0, bg: 15 }), "the window's title bar");
  };
  await confirm();
  await dos.key("N");
  await waitModel(dos, model(), "the unchanged screen after N");
  await dos.key("Enter");  // option 1 off
  await confirm();
  await dos.key("Esc");
  await waitModel(dos, model({ ...DEFAULT_VALUES, ynf1: 0 }), "the screen after Esc, the change kept");
  await confirm();
  await dos.key("Y");
  assert.equal(await dos.waitExit(), 0);
  assert.equal(text(await dos.readFile(CFG)), cfg);
  assert.equal(text(await dos.readFile(BAT)), bat);
});

test("a bad KRX.CFG: out-of-range values shown as they are, over-long fields cut", async (t) => {
  const long = "C:\\" + "P".repeat(50), name = "Q".repeat(45);
  const dos = await start(t, { files: { "KRX\\KRX.CFG": `FF0A090705FF015A7FE0 12345 ${long} ${name}\r\n` } });
  const v = {
    ynf1: 0, ynf2: 0, ynf3: 9, ynf4: 7, ynf5: 0, ynf7: 0, ynf8: 1, xms: "123",
    keys: [["Key5A", "5A"], ["Key7F", "7F"], ["KeyE0", "E0"]], tmp: long.slice(0, 37), qmb: name.slice(0, 37),
  };
  await waitModel(dos, model(v), "the values as read");
  await dos.keys("Down", "Down", "Enter");  // VESA 9 + 1 is out of range: back to V0
  await waitModel(dos, model({ ...v, ynf3: 0 }, 7), "VESA back in range");
  const f = await saveAndRead(dos);
  assert.equal(f.cfg, `FF0A000705FF015A7FE0 123 ${long.slice(0, 37)} ${name.slice(0, 37)}`);
  assert.equal(f.bat, batOf(`krx4g V0M7 X12 H5A L7F WE0 #${long.slice(0, 37)} @${name.slice(0, 37)} %1 %2 %3 %4`));
});

test("a short or malformed KRX.CFG: the fields before the fault are taken", async (t) => {
  const dos = await start(t, { files: { "KRX\\KRX.CFG": "0000Z3" }, autoexec: ["set TEMP="] });
  await waitModel(dos, model({ ...DEFAULT_VALUES, ynf1: 0, ynf2: 0 }), "two fields read");
  const f = await saveAndRead(dos);
  assert.equal(f.cfg, "00000304000100374A4E 16 C:\\KRX PIC#");
});

test("KRX.CFG that cannot be created: the error window, KRX.BAT untouched", async (t) => {
  const dos = await start(t, { files: { "KRX\\KRX.CFG\\IN.TXT": "a folder", "KRX\\KRX.BAT": "old\r\n" } });
  await ready(dos);
  await dos.key("F3");
  await dos.waitText("   Disk ERROR !!  ", { row: 11, col: 40 });
  assert.ok((await dos.screen()).is(11, 39, { ch: 0x07, fg: 15, bg: 3 }), "07h shown as its glyph");
  assert.equal(await dos.waitExit(), 2);  // a caller can tell the settings were not saved
  assert.equal(text(await dos.readFile(BAT)), "old\r\n");
});

test("KRX.BAT that cannot be created: KRX.CFG is written, the error shows", async (t) => {
  const dos = await start(t, { files: { "KRX\\KRX.BAT\\IN.TXT": "a folder" }, autoexec: ["set TEMP="] });
  await ready(dos);
  await dos.key("F3");
  await dos.waitText("Disk ERROR !!", { row: 11 });
  assert.equal(await dos.waitExit(), 2);
  assert.equal(text(await dos.readFile(CFG)), DEFAULT_CFG);
});

test("a full disk: each write error shows the error window, the old files stay whole", async (t) => {
  const oldCfg = "00000304000100374A4E 16 A:\\OLD PIC#", oldBat = "@old\r\n";
  const floppy = makeFloppy({
    files: { "KRX\\KRXSETUP.EXE": EXE, "KRX\\KRX.CFG": oldCfg, "KRX\\KRX.BAT": oldBat }, size: 360, free: 0,
  });
  const dos = await startDos(t, {
    images: [{ drive: "A", bytes: floppy }],
    c: { "T.BAT": "@echo off\r\nA:\\KRX\\KRXSETUP.EXE\r\ndir A:\\KRX > C:\\DIR.TXT\r\n" },
    run: "CALL T.BAT",
  });
  await waitModel(dos, model({ ...DEFAULT_VALUES, ynf1: 0, ynf2: 0, tmp: "A:\\OLD" }), "the old settings");
  await dos.key("F3");
  await dos.waitText("Disk ERROR !!", { row: 11 });
  const dir = text(await dos.waitFile("C:\\DIR.TXT"));
  assert.match(dir, new RegExp(`KRX\\s+CFG\\s+${oldCfg.length}\\s`));
  assert.match(dir, new RegExp(`KRX\\s+BAT\\s+${oldBat.length}\\s`));
  assert.doesNotMatch(dir, /\$/);
});

test("the program's directory: 21 characters as a user writes it are taken, 22 refused before anything is written", async (t) => {
  for (const dir of ["C:\\D0XXXXXX\\D1XXXXX\\D", "C:\\D0XXXXXX\\D1XXXXXX\\D"]) {
    await t.test(`${dir.length} characters`, async (t) => {
      const prog = `${dir}\\KRXSETUP.EXE`;
      const dos = await startDos(t, { c: { [prog.slice(3)]: EXE }, run: prog });
      if (dir.length === 21) {
        await ready(dos);
        await dos.key("F3");
        assert.equal(await dos.waitExit(), 0);
        assert.deepEqual(await dos.files("C"), [`${dir}\\KRX.BAT`, `${dir}\\KRX.CFG`, prog]);
        return;
      }
      assert.equal(await dos.waitExit(), 1);
      assert.match((await dos.screen()).text(), /KRXSETUP must be run from a directory of at most 21 characters\./);
      assert.deepEqual(await dos.files("C"), [prog]);
    });
  }
});

// ---- the mouse (DOSBox-X: its driver counts the motion that the program adds up)

const AND = [0x3fff, 0x1fff, 0x0fff, 0x07ff, 0x03ff, 0x01ff, 0x00ff, 0x007f, 0x00ff, 0x01ff, 0x01ff, 0x20ff, 0xf0ff, 0xf1ff];
const XOR = [0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7c00, 0x7e00, 0x7f00, 0x7c00, 0x6c00, 0x4c00, 0x0600, 0x0600];

// The pointer block's pixels as they must look with its tip at pixel (mx, my),
// over the cells the model gives: outline in each cell's background colour,
// inside in its foreground colour, the covered glyph elsewhere.  In 9-dot
// cells the ninth column of DBh-DEh repeats the eighth, as the VGA does for
// line-drawing characters.
function expectedBlock(font, m, mx, my) {
  const cx = mx >> 3, cy = my >> 4, rx = mx & 7, ry = my & 15, w = font.cellW, out = [];
  for (let y = 0; y < 32; y++) {
    for (let sx = 0; sx < 2 * w; sx++) {
      const cell = m[cy + (y >> 4)][cx + Math.floor(sx / w)];
      const x = Math.floor(sx / w) * 8 + Math.min(sx % w, 7);
      const g = font.glyphs[cell.ch][(y & 15) * w + (x & 7)];
      const ax = x - rx, ay = y - ry;
      let p = g;
      if (ax >= 0 && ay >= 0) {
        const a = ay < AND.length ? (AND[ay] >> (15 - ax)) & 1 : 1, o = ay < XOR.length ? (XOR[ay] >> (15 - ax)) & 1 : 0;
        p = (g & a) ^ o;
      }
      out.push(font.palette[p ? cell.attr & 15 : cell.attr >> 4]);
    }
  }
  return out;
}

function blockDiff(shot, font, m, mx, my) {
  const w = font.cellW;
  if (shot.width !== font.width || shot.height !== font.height) return -1;
  const want = expectedBlock(font, m, mx, my), x0 = (mx >> 3) * w, y0 = (my >> 4) * 16;
  let bad = 0;
  for (let y = 0; y < 32; y++) {
    for (let x = 0; x < 2 * w; x++) {
      const i = ((y0 + y) * shot.width + x0 + x) * 4;
      const px = (shot.rgba[i] << 16) | (shot.rgba[i + 1] << 8) | shot.rgba[i + 2];
      if (px !== want[y * 2 * w + x]) bad++;
    }
  }
  return bad;
}

function findArrow(shot, font, m, mx, my, r = 3) {
  for (let dy = -r; dy <= r; dy++) {
    for (let dx = -r; dx <= r; dx++) {
      const x = mx + dx, y = my + dy;
      if (x >= 1 && y >= 1 && x <= 631 && y <= 383 && blockDiff(shot, font, m, x, y) === 0) return [x, y];
    }
  }
  return null;
}

// Pointer motion is the driver's count of host pixels: after the far corner and
// then the near one the pointer is at its minimum (1, 1), host pixel 0 under it.
async function mouseHome(dos) {
  await dos.mouseMove(719, 399);
  await dos.mouseMove(0, 0);
}
const pointTo = (dos, mx, my) => dos.mouseMove(mx - 1, my - 1);
// Out of the way, over the dimmed rows, so the model's cells show.
const park = (dos) => pointTo(dos, 40 * 8, 1 * 16 + 4);
const clickCell = async (dos, col, row) => {
  await pointTo(dos, col * 8 + 4, row * 16 + 8);
  await dos.mouseDown(0);
  await dos.mouseUp(0);
};

function startMouse(t, opts = {}) {
  return start(t, { emulator: "dosbox-x", autoexec: ["set TEMP="], ...opts });
}

// The model with the cells the dimmed screen kept filled in from a shot.
function withKept(m, screen) {
  return m.map((row, r) => row.map((e, c) => {
    if (e && e.ch !== null) return e;
    const d = screen.cell(r, c);
    return { ch: d.ch, attr: (d.bg << 4) | (d.fg ?? 0) };
  }));
}

test("no mouse driver: the keyboard alone works", async (t) => {
  const dos = await start(t, { emulator: "dosbox-x", conf: ["[dos]", "int33=false"], autoexec: ["set TEMP="] });
  await ready(dos);
  for (const [x, y] of [[719, 399], [0, 0], [20 * 9, 7 * 16]]) await dos.mouseMove(x, y);  // no arrow over the labels
  await dos.keys("Down", "Enter");
  await dos.mouseMove(21 * 9, 8 * 16);
  await waitModel(dos, model({ ...DEFAULT_VALUES, ynf2: 0 }, 6), "option 2 off");
  const f = await saveAndRead(dos);
  assert.equal(f.cfg, "01000304000100374A4E 16 C:\\KRX PIC#");
});

test("mouse: the arrow over cells of different colours at pixel offsets, kept on screen at the edges", async (t) => {
  const dos = await startMouse(t);
  const font = await fontFor("dosbox-x", "svga_s3");
  const m = withKept(model(), await waitModel(dos, model(), "the main screen"));
  await mouseHome(dos);
  const spots = [
    [37 * 8 + 0, 20 * 16 + 0],  // A0h "Key" strip over the 1Fh key help
    [37 * 8 + 3, 20 * 16 + 7],
    [37 * 8 + 7, 20 * 16 + 15],
    [7 * 8 + 5, 21 * 16 + 2],   // 5Fh "F3", 1Fh text, the 07h shadow below
    [58 * 8 + 1, 4 * 16 + 9],   // 1Fh box over the 1Bh ON badge
    [31 * 8 + 4, 16 * 16 + 11], // 1Eh label end, 0Fh temp path field
    [630, 382],                 // the last place before the edges
  ];
  // The driver may round the host's motion by a pixel, so the arrow is looked
  // for at the pixels around the aim; wherever it is, it must match exactly.
  const offsets = new Set();
  for (const [mx, my] of spots) {
    await pointTo(dos, mx, my);
    let at = null;
    await dos.waitShot((s) => (at = findArrow(s, font, m, mx, my)) !== null, {
      timeout: 20000, what: `the arrow drawn by the masks near pixel (${mx}, ${my})`,
    });
    offsets.add(`${at[0] & 7},${at[1] & 15}`);
  }
  assert.ok(offsets.size >= 4, `arrows seen at offsets ${[...offsets]}`);
  // past the edges the position stops at 631, 383: the block stays on the screen
  await dos.mouseMove(719, 399);
  await dos.waitShot((s) => blockDiff(s, font, m, 631, 383) === 0, { timeout: 20000, what: "the arrow stopped at 631, 383" });
  await mouseHome(dos);
  await dos.waitShot((s) => blockDiff(s, font, m, 1, 1) === 0, { timeout: 20000, what: "the arrow stopped at 1, 1" });
});

test("mouse: clicks move the bar, select, hold without repeats, and answer the confirmation", async (t) => {
  const dos = await startMouse(t);
  await ready(dos);
  await mouseHome(dos);
  await clickCell(dos, 12, 14);  // option 10's label: nine Downs
  await waitBar(dos, 14);
  await clickCell(dos, 20, 7);   // option 3: seven Ups
  await waitBar(dos, 7);
  await clickCell(dos, 20, 7);   // on the bar: Enter, VESA Auto becomes V0
  await park(dos);
  await waitModel(dos, model({ ...DEFAULT_VALUES, ynf3: 0 }, 7), "option 3 selected by a click");
  await clickCell(dos, 20, 17);  // option 13's label takes no clicks
  await clickCell(dos, 3, 9);    // left of the labels
  await pointTo(dos, 20 * 8 + 4, 9 * 16 + 8);  // press on option 5, move while holding
  await dos.mouseDown(0);
  await waitBar(dos, 9);
  for (const row of [12, 15, 9, 5]) await pointTo(dos, 22 * 8, row * 16 + 8);
  await dos.mouseUp(0);
  await park(dos);
  await waitModel(dos, model({ ...DEFAULT_VALUES, ynf3: 0 }, 9), "one set of keys for the whole press");
  // "F4: Exit without save" asks first; inside the question only Y and N count
  await clickCell(dos, 30, 21);
  await dos.waitText("Are you sure ?(Y/N)", { row: 11, col: 39 });
  for (const [c, r] of [[55, 11], [53, 11], [54, 12], [20, 7], [6, 21]]) await clickCell(dos, c, r);
  await clickCell(dos, 56, 11);  // N
  await park(dos);
  await waitModel(dos, model({ ...DEFAULT_VALUES, ynf3: 0 }, 9), "back after N, nothing else happened");
  await clickCell(dos, 27, 21);
  await dos.waitText("Are you sure ?(Y/N)", { row: 11, col: 39 });
  await clickCell(dos, 54, 11);  // Y
  assert.equal(await dos.waitExit(), 0);
  assert.equal(await dos.exists(CFG), false);
  assert.equal(await dos.exists(BAT), false);
});

test("mouse: a click during a hot-key capture is the key; a click on the key help's F3 saves", async (t) => {
  const dos = await startMouse(t);
  await ready(dos);
  await mouseHome(dos);
  await clickCell(dos, 14, 6);   // option 2: one Down
  await waitBar(dos, 6);
  await clickCell(dos, 14, 6);   // Enter: auto lock off
  await park(dos);
  await waitModel(dos, model({ ...DEFAULT_VALUES, ynf2: 0 }, 6), "option 2 off");
  await clickCell(dos, 14, 11);  // option 7, then Enter on it: the capture
  await waitBar(dos, 11);
  await clickCell(dos, 14, 11);
  await dos.waitText("Press this Key ...", { row: 11, col: 39 });
  await clickCell(dos, 14, 9);   // two Ups queued: the first is captured, the second moves the bar
  await park(dos);
  const v = { ...DEFAULT_VALUES, ynf2: 0, keys: [[" Up8 ", "48"], ...DEFAULT_VALUES.keys.slice(1)] };
  await waitModel(dos, model(v, 10), "Up captured as the hot key, the bar one up");
  await clickCell(dos, 15, 21);
  assert.equal(await dos.waitExit(), 0);
  assert.equal(text(await dos.readFile(CFG)), "01000304000100484A4E 16 C:\\KRX PIC#");
  assert.equal(text(await dos.readFile(BAT)), batOf("LH krx4g M4 C G X16 H48 L4A W4E #C:\\KRX @PIC# %1 %2 %3 %4"));
});
