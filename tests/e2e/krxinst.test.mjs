// The installer from the distribution disk (out/disk as A:) onto C:, driven
// screen by screen: cells, installed files, AUTOEXEC.BAT, PROGMAN.INI, the
// Windows copies, the hand-over to KRXSETUP.EXE and the failure paths.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { startDos, binFile, makeFloppy, outDir } from "./lib/index.mjs";

// ---- the disk and its files ------------------------------------------------

const DISK = path.join(outDir, "disk");
const SOURCES = ["KRX4G.DAT", "KRX95.DAT", "KRXZ.DAT", "KRXSETUP.DAT", "KRXDEV.DAT", "KRX.DAT", "TLQ.EXE",
  "KRXSC.EXE", "Q6.DAT", "Q9.DAT", "QMB.DAT", "ORBTUNE.DAT", "DRAWER.DAT", "GLANCE.DAT", "KRX.ICO",
  "KRX31.PIF", "KRX.GRP", "GLANCE.SCR", "KRX95.PIF"];
const INSTALLED = ["KRX4G.COM", "KRX95.COM", "KRXZ.DAT", "KRXSETUP.EXE", "KRXDEV.SYS", "KRX.BAT", "TLQ.EXE",
  "KRXSC.EXE", "Q6.OVL", "Q9.OVL", "QMB.OVL", "ORBTUNE.OVL", "DRAWER.OVL", "GLANCE.OVL", "KRX.ICO",
  "KRX31.PIF", "KRX.GRP", "GLANCE.SCR", "KRX95.PIF"];
const STANDIN = binFile("KRX4G.EXE");  // says its name and command line when started

/** The disk tree as a file map; a value of null leaves the file out. */
function disk(changes = {}) {
  const files = {};
  for (const n of fs.readdirSync(DISK)) if (!n.startsWith(".")) files[n] = new Uint8Array(fs.readFileSync(path.join(DISK, n)));
  // Stand-ins for the logo programs and the setup program show that they ran.
  Object.assign(files, { "KRXSC.EXE": STANDIN, "LOGO.EXE": STANDIN, "KRXSETUP.DAT": STANDIN }, changes);
  for (const [k, v] of Object.entries(files)) if (v === null) delete files[k];
  return files;
}

const latin1 = (b) => Buffer.from(b).toString("latin1");

/**
 * The installed file equals its source except for the fields: each [pos, text]
 * holds text and a NUL there.
 */
function assertInstalled(name, got, source, fields = []) {
  assert.ok(got, `${name} is installed`);
  assert.equal(got.length, source.length, `${name} length`);
  const want = new Uint8Array(source);
  for (const [pos, text] of fields) {
    const s = Buffer.from(text + "\0", "latin1");
    assert.equal(latin1(got.subarray(pos, pos + s.length)), latin1(s), `${name} field at ${pos}`);
    want.set(s, pos);
  }
  const at = got.findIndex((b, i) => b !== want[i]);
  assert.equal(at, -1, `${name} differs from its source at byte ${at}`);
}

const krx4gFields = (t) => [[11298, `${t}\\KRXZ.DAT`], [11334, `${t}\\QMB.OVL`], [11365, `${t}\\GLANCE.OVL`],
  [11396, `${t}\\ORBTUNE.OVL`], [11427, `${t}\\DRAWER.OVL`], [11458, `${t}\\Q6.OVL`], [11489, `${t}\\Q9.OVL`]];
const glanceFields = (t, f) => [[6403, `${t}\\GLANCE.SCR`], [6441, `${f}\\STDFONT.15`], [6479, `${f}\\SPCFONT.15`],
  [6517, `${f}\\SPCFSUPP.15`], [6555, `${f}\\USRFONT.15M`], [6593, `${t}\\GTMP.$G$`]];
const krx95Fields = (w) => [[13162, `${w}\\NOTEPAD.EXE`], [13211, `${w}\\EXPLORER.EXE`]];

// ---- the screen ----------------------------------------------------------

const BG_TEXT = "Korvex INSATLL  ";

/** The installer's screen as drawn by its script over its background: 2000 cells of [ch, attr]. */
function menuModel() {
  const m = [];
  for (let i = 0; i < 2000; i++) m.push([0x20, 0x07]);
  for (let i = 0; i < 23 * 80; i++) m[80 + i] = [BG_TEXT.charCodeAt(i % 16), 0x80];
  const put = (col, row, attr, text) => {
    for (let i = 0; i < text.length; i++) m[(row - 1) * 80 + col - 1 + i] = [text.charCodeAt(i), attr];
  };
  const blanks = (col, row, attr, n) => put(col, row, attr, " ".repeat(n));
  blanks(1, 1, 0x3F, 80); put(28, 1, 0x3F, "Korvex INSTALL"); put(68, 1, 0x3F, "version 5.0");
  blanks(1, 25, 0x3F, 80); put(51, 25, 0x3F, "Designed by Ostrand");
  blanks(13, 4, 0xF4, 55); put(38, 4, 0xF4, "Title");
  blanks(13, 5, 0x4F, 55); blanks(68, 5, 0x07, 2); put(25, 5, 0x4E, "Korvex INSTALL  ver 5.0");
  blanks(15, 6, 0x0F, 55);
  blanks(13, 8, 0xF1, 55); put(38, 8, 0xF1, "Action");
  for (let r = 9; r <= 19; r++) { blanks(13, r, 0x1F, 55); blanks(68, r, 0x07, 2); }
  blanks(15, 20, 0x07, 55);
  return { cells: m, put, blanks };
}

/**
 * Every cell against the model plus the screen's own texts ([col, row, attr,
 * text], 1-based as the installer places them); skip: [col, row] cells not
 * checked (the blinking cursor).
 */
function assertScreen(screen, texts, { skip = [] } = {}) {
  const model = menuModel();
  for (const [col, row, attr, text] of texts) model.put(col, row, attr, text);
  const skipped = new Set(skip.map(([c, r]) => (r - 1) * 80 + c - 1));
  const bad = [];
  model.cells.forEach(([ch, attr], i) => {
    if (skipped.has(i)) return;
    const row = Math.floor(i / 80), col = i % 80;
    const blank = ch === 0x20 || ch === 0;
    const ok = screen.is(row, col, blank ? { ch: 0x20, bg: attr >> 4 } : { ch, fg: attr & 15, bg: attr >> 4 });
    if (!ok && bad.length < 12) {
      const c = screen.cell(row, col);
      bad.push(`(${col + 1},${row + 1}) want ${ch.toString(16)}/${attr.toString(16)} got ${c.ch.toString(16)}/${c.fg}/${c.bg}`);
    }
  });
  assert.deepEqual(bad, [], `cells differ:\n${screen.toString()}`);
}

const at = (col, row) => ({ col: col - 1, row: row - 1 });  // the installer's 1-based places

const TARGET_TEXTS = [[30, 12, 0x1E, "Input TARGET path : "], [17, 16, 0x1E, "(Default is C:\\KRX)"],
  [17, 15, 0x0F, " ".repeat(46)]];
const p15Texts = (dflt) => [[18, 11, 0x1E, "Input ET Chinese system *.15 font files path"],
  [43, 12, 0x1E, "For CHINESE VIEWER:"], [17, 16, 0x1E, `(Default is ${dflt})`], [17, 15, 0x0F, " ".repeat(36)]];
const OS_TEXTS = [[24, 10, 0x1E, "KRX be compatible with these OS,too"], [24, 14, 0x1E, "[1] Windows 95"],
  [24, 15, 0x1E, "[2] Windows 3.1 / J-Windows"], [24, 16, 0x1E, "[3] End"],
  [25, 11, 0x1E, "Choose what you want to install:"]];
const w31Texts = (dflt) => [[26, 10, 0x1E, "About MS-Windows 3.1 / J-Windows"], [17, 14, 0x1E, "Input Windows 3.1 path:"],
  [17, 16, 0x1E, `(Default is ${dflt})`], [17, 15, 0x0F, " ".repeat(36)]];
const w95Texts = (dflt) => [[30, 10, 0x1E, "About MS-Windows 95"], [17, 14, 0x1E, "Input Windows 95 path:"],
  [17, 16, 0x1E, `(Default is ${dflt})`], [17, 15, 0x0F, " ".repeat(36)]];
const AUTO_Q = "Do you want add KRX's path to C:\\AUTOEXEC.BAT (Y/N)?";

/** Waits for a screen: its first text at its place, then every cell. */
async function expectScreen(dos, texts, opts = {}) {
  const [col, row, , text] = texts[0];
  const s = await dos.waitText(text, at(col, row));
  // The cursor stands after the last text written unless the screen waits for input.
  const [lc, lr, , lt] = texts[texts.length - 1];
  assertScreen(s, texts, { skip: opts.skip ?? [[lc + lt.length, lr]] });
  return s;
}

// ---- the runs ------------------------------------------------------------

test("a whole installation with the defaults, both Windows integrations and the search path", async (t) => {
  const dos = await startDos(t, {
    a: disk(),
    c: { "WINDOWS/": null, "WIN95/": null, "WIN95/STARTM~1/": null, "WIN95/STARTM~1/PROGRAMS/": null },
    autoexec: ["a:"],
    run: "KRXINST",
  });
  await expectScreen(dos, TARGET_TEXTS, { skip: [[17, 15]] });
  // The logo programs ran first, through the command interpreter, each after "Please wait...".
  assert.match(dos.stdout, /Please wait\.\.\.[\s\S]*KRXSC\.EXE stand-in, started with: \/W3 \/FAD[\s\S]*Please wait\.\.\.[\s\S]*LOGO\.EXE stand-in, started with: \/W3 \/FAD/);

  await dos.type("\r");
  await dos.waitText("Creating C:\\KRX ...", at(30, 18));
  let s = await expectScreen(dos, p15Texts("C:\\ET3"), { skip: [[17, 15]] });
  assert.ok(await dos.exists("C:\\KRX\\KRX95.PIF"));
  await dos.type("\r");

  s = await expectScreen(dos, OS_TEXTS, { skip: [[57, 11]] });
  await dos.type("x");  // any other key only redraws the menu
  s = await expectScreen(dos, OS_TEXTS, { skip: [[57, 11], [58, 11]] });

  await dos.type("2");
  await expectScreen(dos, w31Texts("C:\\WINDOWS"), { skip: [[17, 15]] });
  await dos.type("\r");
  await expectScreen(dos, [[35, 13, 0x1F, "Install OK!"]]);
  await dos.type(" ");
  await expectScreen(dos, OS_TEXTS, { skip: [[57, 11], [58, 11]] });
  await dos.type("1");
  await expectScreen(dos, w95Texts("C:\\WIN95"), { skip: [[17, 15]] });
  await dos.type("\r");
  await expectScreen(dos, [[35, 13, 0x1F, "Install OK!"]]);
  await dos.type(" ");
  await dos.waitText(OS_TEXTS[0][3], at(24, 10));
  await dos.type("2");  // a second round appends a second group line
  await dos.waitText("Input Windows 3.1 path:", at(17, 14));
  await dos.type("\r");
  await dos.waitText("Install OK!", at(35, 13));
  await dos.type(" ");
  await dos.waitText(OS_TEXTS[0][3], at(24, 10));
  await dos.type("3");

  await expectScreen(dos, [[14, 14, 0x1F, AUTO_Q]], { skip: [[66, 14]] });
  await dos.type("q");  // asked again at the same place; the echo shows
  s = await dos.waitText(AUTO_Q + "q", at(14, 14));
  await dos.type("y");
  s = await expectScreen(dos, [[31, 13, 0x1F, "Install Completed !"], [20, 15, 0x1F, "Press any key to call "],
    [42, 15, 0x1E, "KRXSETUP.EXE"], [54, 15, 0x1F, " setup..."]]);
  await dos.type(" ");
  assert.equal(await dos.waitExit(), 0);
  // KRXSETUP.EXE took over from its installed place with an empty command line.
  assert.match(dos.stdout, /KRXSETUP\.EXE stand-in, started with:\r?\n/);

  const src = disk();
  const t0 = "C:\\KRX";
  for (let i = 0; i < 19; i++) {
    const got = await dos.readFile(`${t0}\\${INSTALLED[i]}`);
    const fields = { 0: krx4gFields(t0), 1: krx95Fields("C:\\WIN95"), 13: glanceFields(t0, "C:\\ET3"),
      15: [[36, `${t0}\\KRX95.COM`]], 18: [[36, `${t0}\\KRX95.COM`], [627, `${t0}\\KRX.ICO`]] }[i];
    assertInstalled(INSTALLED[i], got, src[SOURCES[i]], fields);
  }
  assert.equal(latin1(await dos.readFile("C:\\AUTOEXEC.BAT")), "\r\nPATH C:\\KRX;%PATH%\r\n");
  assert.equal(latin1(await dos.readFile("C:\\WINDOWS\\PROGMAN.INI")), "\r\nGROUP999=KRX.GRP\r\n\r\nGROUP999=KRX.GRP\r\n");
  const pif31 = await dos.readFile("C:\\KRX\\KRX31.PIF");
  assert.deepEqual(await dos.readFile("C:\\WINDOWS\\KRX31.PIF"), pif31);
  assert.deepEqual(await dos.readFile("C:\\WINDOWS\\KRX.ICO"), src["KRX.ICO"]);
  assert.deepEqual(await dos.readFile("C:\\WINDOWS\\KRX.GRP"), src["KRX.GRP"]);
  assert.deepEqual(await dos.readFile("C:\\WIN95\\STARTM~1\\PROGRAMS\\KRX95.PIF"), await dos.readFile("C:\\KRX\\KRX95.PIF"));
  // Nothing was written anywhere else.
  assert.deepEqual(await dos.files("C"), [...INSTALLED.map((n) => `C:\\KRX\\${n}`),
    "C:\\AUTOEXEC.BAT", "C:\\WIN95\\STARTM~1\\PROGRAMS\\KRX95.PIF",
    "C:\\WINDOWS\\KRX.GRP", "C:\\WINDOWS\\KRX.ICO", "C:\\WINDOWS\\KRX31.PIF", "C:\\WINDOWS\\PROGMAN.INI"].sort());
});
