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
 * Cells that differ from the model plus the screen's own texts ([col, row,
 * attr, text], 1-based as the installer places them); skip: [col, row] cells
 * not checked (the blinking cursor).
 */
function mismatches(screen, texts, skip) {
  const model = menuModel();
  for (const [col, row, attr, text] of texts) model.put(col, row, attr, text);
  const skipped = new Set(skip.map(([c, r]) => (r - 1) * 80 + c - 1));
  const bad = [];
  model.cells.forEach(([ch, attr], i) => {
    if (skipped.has(i) || bad.length >= 12) return;
    const row = Math.floor(i / 80), col = i % 80;
    const blank = ch === 0x20 || ch === 0;
    if (!screen.is(row, col, blank ? { ch: 0x20, bg: attr >> 4 } : { ch, fg: attr & 15, bg: attr >> 4 })) {
      const c = screen.cell(row, col);
      bad.push(`(${col + 1},${row + 1}) want ${ch.toString(16)}/${attr.toString(16)} got ${c.ch.toString(16)}/${c.fg}/${c.bg}`);
    }
  });
  return bad;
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

/**
 * Waits until every cell of the screen is as the model and texts say; the
 * cursor stands after the last text written unless skip says otherwise.
 */
async function expectScreen(dos, texts, opts = {}) {
  const [lc, lr, , lt] = texts[texts.length - 1];
  const skip = opts.skip ?? [[lc + lt.length, lr]];
  try {
    return await dos.waitScreen((s) => mismatches(s, texts, skip).length === 0, { timeout: 20_000 });
  } catch {
    const s = await dos.screen();
    assert.deepEqual(mismatches(s, texts, skip), [], `cells differ:\n${s.toString()}`);
    return s;
  }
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

/** Every file of drive C: as a file map, to start the product in a second machine. */
async function driveC(dos) {
  const out = {};
  for (const p of await dos.files("C")) out[p.slice(3)] = await dos.readFile(p);
  return out;
}

test("'!' skips the logos; defaults found on the search path and in winbootdir; N keeps AUTOEXEC.BAT; then the product starts", async (t) => {
  const big = new Uint8Array(110_001).map((_, i) => (i * 13 + (i >> 9)) & 0xFF);
  const block = new Uint8Array(55_000).map((_, i) => (i * 5 + 1) & 0xFF);
  const src = disk({ "KRXZ.DAT": big, "KRX.ICO": new Uint8Array(0), "GLANCE.SCR": block });
  const autoexec = "@echo off\r\nset TEMP=C:\\\r\n";
  const progman = "[Groups]\r\nGroup1=C:\\W31\\MAIN.GRP\r\n";
  const dos = await startDos(t, {
    a: src,
    c: { "KRX/OLD.TXT": "kept", "ET/STDFONT.15": "font", "W31/PROGMAN.INI": progman, "AUTOEXEC.BAT": autoexec,
      "W95X/": null, "W95X/STARTM~1/": null, "W95X/STARTM~1/PROGRAMS/": null },
    autoexec: ["set PATH=C:\\ET;C:\\W31", "set winbootdir=C:\\W95X", "a:"],
    run: "KRXINST !fast",
  });
  await expectScreen(dos, TARGET_TEXTS, { skip: [[17, 15]] });
  assert.doesNotMatch(dos.stdout, /Please wait|stand-in/);
  await dos.type("\r");  // C:\KRX is there already: used as it is
  await expectScreen(dos, p15Texts("C:\\ET"), { skip: [[17, 15]] });
  await dos.type("\r");
  await dos.waitText(OS_TEXTS[0][3], at(24, 10));
  await dos.type("2");
  await expectScreen(dos, w31Texts("C:\\W31"), { skip: [[17, 15]] });
  await dos.type("\r");
  await dos.waitText("Install OK!", at(35, 13));
  await dos.type(" ");
  await dos.waitText(OS_TEXTS[0][3], at(24, 10));
  await dos.type("1");
  await expectScreen(dos, w95Texts("C:\\W95X"), { skip: [[17, 15]] });
  await dos.type("\r");
  await dos.waitText("Install OK!", at(35, 13));
  await dos.type(" ");
  await dos.waitText(OS_TEXTS[0][3], at(24, 10));
  await dos.type("3");
  await dos.waitText(AUTO_Q, at(14, 14));
  await dos.type("n");
  await dos.waitText("Install Completed !", at(31, 13));
  await dos.type(" ");
  assert.equal(await dos.waitExit(), 0);

  assert.equal(latin1(await dos.readFile("C:\\AUTOEXEC.BAT")), autoexec);
  assert.equal(latin1(await dos.readFile("C:\\W31\\PROGMAN.INI")), progman + "\r\nGROUP999=KRX.GRP\r\n");
  assert.equal(latin1(await dos.readFile("C:\\KRX\\OLD.TXT")), "kept");
  // Two full blocks and a final byte; an empty file; exactly one block.
  assertInstalled("KRXZ.DAT", await dos.readFile("C:\\KRX\\KRXZ.DAT"), big);
  assertInstalled("KRX.ICO", await dos.readFile("C:\\KRX\\KRX.ICO"), new Uint8Array(0));
  assertInstalled("GLANCE.SCR", await dos.readFile("C:\\KRX\\GLANCE.SCR"), block);
  assertInstalled("GLANCE.OVL", await dos.readFile("C:\\KRX\\GLANCE.OVL"), src["GLANCE.DAT"], glanceFields("C:\\KRX", "C:\\ET"));
  assertInstalled("KRX95.COM", await dos.readFile("C:\\KRX\\KRX95.COM"), src["KRX95.DAT"], krx95Fields("C:\\W95X"));
  assert.deepEqual((await dos.files("C")).filter((p) => !p.startsWith("C:\\KRX\\")).sort(), ["C:\\AUTOEXEC.BAT",
    "C:\\ET\\STDFONT.15", "C:\\W31\\KRX.GRP", "C:\\W31\\KRX.ICO", "C:\\W31\\KRX31.PIF", "C:\\W31\\PROGMAN.INI",
    "C:\\W95X\\STARTM~1\\PROGRAMS\\KRX95.PIF"]);

  // The product as a user starts it: KRX.BAT shows the logo and starts the
  // resident tool, which reads the paths the installer gave it.
  const run = await startDos(t, { c: await driveC(dos), autoexec: ["cd \\KRX"], run: "call KRX.BAT one two" });
  assert.equal(await run.waitExit(), 0);
  assert.match(run.stdout, /KRXSC\.EXE stand-in, started with: \/fad \/w1/);
  assert.match(run.stdout, /KRX4G\.COM stand-in, started with: A M4 C G X16 H37 L4A W4E #C:\\KRX @PIC# one two/);
  const shown = Object.fromEntries(run.stdout.split(/\r?\n/).map((l) => /^(\d+) [^:]+: (.*)$/.exec(l)).filter(Boolean)
    .map((m) => [Number(m[1]), m[2]]));
  assert.deepEqual(shown, Object.fromEntries(krx4gFields("C:\\KRX")));
});

test("paths are refused one character past what their fields hold, and the longest fit to the byte", async (t) => {
  const target = "C:\\AAAAAAAA\\BB.CCC";                          // 18
  const font = "D:\\FONTS\\CHINESE\\ET3\\F15X";                     // 25
  const win31 = "C:\\W31\\AAAAAAAA\\BBBBBBB.C";                    // 25
  const win95 = "C:\\W95\\AAAAAAAA\\BBBBBBBB\\CCCCCCCCCC";          // 35
  assert.deepEqual([target, font, win31, win95].map((s) => s.length), [18, 25, 25, 35]);
  const src = disk();
  const dos = await startDos(t, {
    a: src, c: { "AAAAAAAA/": null, "W31/": null, "W31/AAAAAAAA/": null, "W31/AAAAAAAA/BBBBBBB.C/": null,
      // DOS cuts the typed CCCCCCCCCC to 8 characters.
      ...Object.fromEntries(["W95", "AAAAAAAA", "BBBBBBBB", "CCCCCCCC", "STARTM~1", "PROGRAMS"]
        .map((_, i, a) => [a.slice(0, i + 1).join("/") + "/", null])),
      "AUTOEXEC.BAT": "PROMPT $P$G\r\n\x1a" },  // an editor's end-of-file mark, written over
    autoexec: ["a:"], run: "KRXINST !",
  });
  const refuse = async (texts, typed, message) => {
    await dos.waitText(texts[0][3], at(texts[0][0], texts[0][1]));
    await dos.type(typed + "\r");
    await expectScreen(dos, [...texts, [17, 15, 0x0F, typed], [17, 18, 0x1C, message]]);
    await dos.type("\r");  // clears the refusal, and only that
    await expectScreen(dos, texts, { skip: [[17, 15]] });  // asked again, the field empty
  };
  await refuse(TARGET_TEXTS, "C:\\AAAAAAAA\\BBB.CCC", "Target path too long (at most 18 characters) !!");
  assert.equal(await dos.exists("C:\\AAAAAAAA\\BBB.CCC"), false);
  await dos.type(target + "\r");
  await dos.waitText(`Creating ${target} ...`, at(30, 18));
  await refuse(p15Texts("C:\\ET3"), font + "Z", "Font path too long (at most 25 characters) !!");
  await dos.type(font + "\r");
  await dos.waitText(OS_TEXTS[0][3], at(24, 10));
  await dos.type("2");
  await refuse(w31Texts("C:\\WINDOWS"), win31 + "Z", "Windows path too long (at most 25 characters) !!");
  await dos.type(win31 + "\r");
  await dos.waitText("Install OK!", at(35, 13));
  await dos.type(" ");
  await dos.waitText(OS_TEXTS[0][3], at(24, 10));
  await dos.type("1");
  await refuse(w95Texts("C:\\WIN95"), win95 + "Z", "Windows path too long (at most 35 characters) !!");
  await dos.type(win95 + "\r");
  await dos.waitText("Install OK!", at(35, 13));
  await dos.type(" ");
  await dos.waitText(OS_TEXTS[0][3], at(24, 10));
  await dos.type("3");
  await dos.waitText(AUTO_Q, at(14, 14));
  await dos.type("y");
  await dos.waitText("Install Completed !", at(31, 13));
  await dos.type(" ");
  assert.equal(await dos.waitExit(), 0);
  assert.equal(latin1(await dos.readFile("C:\\AUTOEXEC.BAT")), `PROMPT $P$G\r\n\r\nPATH ${target};%PATH%\r\n`);

  const inst = (n) => dos.readFile(`${target}\\${n}`);
  const k4 = await inst("KRX4G.COM");
  assertInstalled("KRX4G.COM", k4, src["KRX4G.DAT"], krx4gFields(target));
  assert.equal(k4[11396 + 30], 0);  // ORBTUNE.OVL's path ends on its field's last byte
  assertInstalled("GLANCE.OVL", await inst("GLANCE.OVL"), src["GLANCE.DAT"], glanceFields(target, font));
  assertInstalled("KRX95.COM", await inst("KRX95.COM"), src["KRX95.DAT"], krx95Fields(win95));
  assertInstalled("KRX31.PIF", await inst("KRX31.PIF"), src["KRX31.PIF"], [[36, `${target}\\KRX95.COM`]]);
  assertInstalled("KRX95.PIF", await inst("KRX95.PIF"), src["KRX95.PIF"], [[36, `${target}\\KRX95.COM`], [627, `${target}\\KRX.ICO`]]);
  assert.equal(latin1(await dos.readFile(`${win31}\\PROGMAN.INI`)), "\r\nGROUP999=KRX.GRP\r\n");
});

// Entry 4, and entry 18, the last, which leaves the bar one file short.
for (const entry of [4, 18]) {
  test(`a missing source file (entry ${entry}) ends the copying: the files before it stay, its target is not made`, async (t) => {
    const src = disk({ [SOURCES[entry]]: null });
    const dos = await startDos(t, { a: src, autoexec: ["a:"], run: "KRXINST !" });
    await dos.waitText(TARGET_TEXTS[0][3], at(30, 12));
    await dos.type("\r");
    const copying = `Copying \\${SOURCES[entry]} ...     `, cannot = `Cannot open A:\\${SOURCES[entry]} !!`;
    await expectScreen(dos, [[52, 17, 0x1F, "% complete"], [20, 16, 0x4F, " ".repeat(2 * entry)],
      [20 + 2 * entry, 16, 0x07, "\xB0".repeat(40 - 2 * entry)], [25, 12, 0x1F, copying], [25, 12, 0x1C, cannot],
      [25, 13, 0x1C, "No such file or directory"], [25, 14, 0x1F, "Press any key to end."]]);
    await dos.type("x");  // any key
    assert.equal(await dos.waitExit(), 1);
    await dos.waitScreen((s) => !s.find("Cannot open") && !s.find("Korvex"));  // text mode set again: cleared
    assert.deepEqual(await dos.files("C"), INSTALLED.slice(0, entry).map((n) => `C:\\KRX\\${n}`).sort());
    assertInstalled("KRX4G.COM", await dos.readFile("C:\\KRX\\KRX4G.COM"), src["KRX4G.DAT"], krx4gFields("C:\\KRX"));
    // copy writes the path fields into entry 0 only: every other file is its source.
    for (let i = 1; i < entry; i++) {
      assertInstalled(INSTALLED[i], await dos.readFile(`C:\\KRX\\${INSTALLED[i]}`), src[SOURCES[i]]);
    }
  });
}

test("a target whose parent does not exist is reported and nothing is copied", async (t) => {
  const dos = await startDos(t, { a: disk(), autoexec: ["a:"], run: "KRXINST !" });
  await dos.waitText(TARGET_TEXTS[0][3], at(30, 12));
  await dos.type("C:\\NOPE\\KRX\r");
  await expectScreen(dos, [...TARGET_TEXTS, [17, 15, 0x0F, "C:\\NOPE\\KRX"], [30, 18, 0x1F, "Error: No such file or directory"]]);
  await dos.type(" ");
  assert.equal(await dos.waitExit(), 1);
  assert.deepEqual(await dos.files("C"), []);
});

test("files that cannot be opened are reported and never written through", async (t) => {
  const src = disk();
  const dos = await startDos(t, { a: src, c: { "AUTOEXEC.BAT/": null }, autoexec: ["a:"], run: "KRXINST !" });
  await dos.waitText(TARGET_TEXTS[0][3], at(30, 12));
  await dos.type("\r");
  await dos.waitText(p15Texts("C:\\ET3")[0][3], at(18, 11));
  assert.ok(await dos.ci.fsDeleteFile("c/KRX/GLANCE.OVL"));  // the target lacks the viewer overlay
  await dos.type("\r");
  await expectScreen(dos, [...p15Texts("C:\\ET3"), [17, 17, 0x0F, "C:\\KRX\\GLANCE.OVL not found!"]]);
  await dos.type(" ");
  await dos.waitText(OS_TEXTS[0][3], at(24, 10));
  await dos.type("2");
  await dos.waitText("Input Windows 3.1 path:", at(17, 14));
  await dos.type("C:\\NOWIN\r");
  await expectScreen(dos, [...w31Texts("C:\\WINDOWS"), [17, 15, 0x0F, "C:\\NOWIN"], [25, 17, 0x0F, "C:\\NOWIN\\PROGMAN.INI not found!"]]);
  await dos.type(" ");
  await dos.waitText(OS_TEXTS[0][3], at(24, 10));
  await dos.type("3");
  await dos.waitText(AUTO_Q, at(14, 14));
  await dos.type("y");
  await expectScreen(dos, [[14, 14, 0x1F, AUTO_Q + "y"], [14, 16, 0x1C, "Cannot open C:\\AUTOEXEC.BAT !!"]]);
  await dos.type(" ");
  await dos.waitText("Install Completed !", at(31, 13));
  assert.ok(await dos.ci.fsDeleteFile("c/KRX/KRXSETUP.EXE"));  // nothing to hand over to
  await dos.type(" ");
  assert.equal(await dos.waitExit(), 1);
  await dos.waitText("Cannot start C:\\KRX\\KRXSETUP.EXE: No such file or directory", { row: 0, col: 0 });
  assert.equal(await dos.exists("C:\\KRX\\GLANCE.OVL"), false);
  assert.equal(await dos.exists("C:\\NOWIN"), false);
  assertInstalled("KRX31.PIF", await dos.readFile("C:\\KRX\\KRX31.PIF"), src["KRX31.PIF"], [[36, "C:\\KRX\\KRX95.COM"]]);
  assert.deepEqual((await dos.files("C")).filter((p) => !p.startsWith("C:\\KRX\\")), []);
});

test("a full target disk is reported, the half-written file removed, and the installation ends", async (t) => {
  const floppy = makeFloppy({ size: 360, free: 20_000 });
  const src = disk();
  const dos = await startDos(t, { a: src, images: [{ drive: "B", bytes: floppy }], autoexec: ["a:"], run: "KRXINST !" });
  await dos.waitText(TARGET_TEXTS[0][3], at(30, 12));
  await dos.type("B:\\KRX\r");
  await expectScreen(dos, [[52, 17, 0x1F, "% complete"], [20, 16, 0x4F, "  "], [22, 16, 0x07, "\xB0".repeat(38)],
    [25, 12, 0x1F, "Copying \\KRX95.DAT ...     "], [25, 12, 0x1C, "Cannot write B:\\KRX\\KRX95.COM !!"],
    [25, 13, 0x1C, "Disk full"], [25, 14, 0x1F, "Press any key to end."]]);
  await dos.type("\r");
  assert.equal(await dos.waitExit(), 1);
  assert.equal((await dos.screen()).find("Install Completed"), null);

  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "krxinst-"));
  try {
    const img = path.join(dir, "b.img");
    fs.writeFileSync(img, await dos.readImage(0));
    const env = { ...process.env, MTOOLS_SKIP_CHECK: "1" };
    const list = execFileSync("mdir", ["-b", "-i", img, "::/KRX"], { env, encoding: "latin1" });
    assert.deepEqual(list.trim().split(/\s+/).map((p) => p.replace(/^.*\//, "")), ["KRX4G.COM"]);
    execFileSync("mcopy", ["-i", img, "::/KRX/KRX4G.COM", path.join(dir, "k")], { env });
    assertInstalled("KRX4G.COM", new Uint8Array(fs.readFileSync(path.join(dir, "k"))), src["KRX4G.DAT"], krx4gFields("B:\\KRX"));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test("the hand-over reaches the real setup program, which writes the KRX.BAT the disk carries", async (t) => {
  const src = disk({ "KRXSETUP.DAT": binFile("KRXSETUP.EXE") });
  const dos = await startDos(t, { a: src, autoexec: ["a:"], run: "KRXINST !" });
  await dos.waitText(TARGET_TEXTS[0][3], at(30, 12));
  await dos.type("\r");
  await dos.waitText(p15Texts("C:\\ET3")[0][3], at(18, 11));
  await dos.type("\r");
  await dos.waitText(OS_TEXTS[0][3], at(24, 10));
  await dos.type("3");
  await dos.waitText(AUTO_Q, at(14, 14));
  await dos.type("n");
  await dos.waitText("Install Completed !", at(31, 13));
  await dos.type(" ");
  await dos.waitText("Korvex SETUP", { row: 0, col: 28 });
  await dos.key("F3");
  assert.equal(await dos.waitExit(), 0);
  assert.equal(latin1(await dos.readFile("C:\\KRX\\KRX.BAT")), latin1(src["KRX.DAT"]));
  assert.equal(latin1(await dos.readFile("C:\\KRX\\KRX.CFG")), "01010304000100374A4E 16 C:\\KRX PIC#");
});
