// The installer at the edges, on a small disk of this file's own: started from
// another drive, an existing installation and a second one, typed paths that
// cannot be used, sources too short for their fields, Windows directories that
// are the target or lack what the copies need.
import { test } from "node:test";
import assert from "node:assert/strict";
import { binFile, startDos } from "./lib/index.mjs";

// ---- the disk --------------------------------------------------------------

const SOURCES = ["KRX4G.DAT", "KRX95.DAT", "KRXZ.DAT", "KRXSETUP.DAT", "KRXDEV.DAT", "KRX.DAT", "TLQ.EXE",
  "KRXSC.EXE", "Q6.DAT", "Q9.DAT", "QMB.DAT", "ORBTUNE.DAT", "DRAWER.DAT", "GLANCE.DAT", "KRX.ICO",
  "KRX31.PIF", "KRX.GRP", "GLANCE.SCR", "KRX95.PIF"];
// The files that receive fields at fixed positions, each exactly as long as
// its last field's end: one byte less is a cut disk.
const NEED = { "KRX4G.DAT": 11489 + 31, "KRX95.DAT": 13211 + 49, "GLANCE.DAT": 6593 + 38,
  "KRX31.PIF": 36 + 63, "KRX95.PIF": 627 + 80 };
const BAT = "@ECHO OFF\r\nkrxsc /fad /w1\r\nLH krx4g A M4 C G X16 H37 L4A W4E #C:\\KRX @PIC# %1 %2 %3 %4\r\n";
const STANDIN = binFile("KRX4G.EXE");  // says its name and command line when started

const bytes = (s) => new Uint8Array(Buffer.from(s, "latin1"));
const text = (b) => Buffer.from(b).toString("latin1");
const pattern = (n, seed) => new Uint8Array(n).map((_, i) => (i * 7 + seed * 31 + (i >> 8)) & 0xFF);

/** The disk's files under prefix ("DISK/" for a folder of it); changes replace or (null) drop files. */
function ownDisk(prefix = "", changes = {}) {
  const files = { KRXINST: binFile("KRXINST.EXE") };
  SOURCES.forEach((n, i) => (files[n] = NEED[n] ? pattern(NEED[n], i) : bytes(`${n} of the test's disk\r\n`)));
  Object.assign(files, { "KRX.DAT": bytes(BAT), "KRXSETUP.DAT": STANDIN }, changes);
  const out = {};
  for (const [k, v] of Object.entries(files)) if (v !== null) out[prefix + (k === "KRXINST" ? "KRXINST.EXE" : k)] = v;
  return out;
}

// ---- the screen ------------------------------------------------------------

const at = (col, row) => ({ col: col - 1, row: row - 1 });  // the installer's 1-based places
const TARGET_Q = "Input TARGET path : ", FONT_Q = "Input ET Chinese system *.15 font files path";
const OS_Q = "Choose what you want to install:", AUTO_Q = "Do you want add KRX's path to C:\\AUTOEXEC.BAT (Y/N)?";
const W31_Q = "Input Windows 3.1 path:", W95_Q = "Input Windows 95 path:";

/** Waits for text at (col, row) in the colours of attr (the installer's attributes). */
async function expectText(dos, col, row, attr, s) {
  const screen = await dos.waitText(s, at(col, row));
  for (let i = 0; i < s.length; i++) {
    if (s[i] === " ") continue;
    const c = screen.cell(row - 1, col - 1 + i);
    assert.deepEqual([c.fg, c.bg], [attr & 15, attr >> 4], `colours of "${s}" at (${col + i},${row})`);
  }
  return screen;
}

/** Answers a path screen (its question at where) with typed, then Enter. */
async function answer(dos, question, where, typed) {
  await dos.waitText(question, where);
  await dos.type(`${typed}\r`);
}

/** Types each refused path and sees its reason at (17,18); Enter clears it, the question comes back with an empty field. */
async function refuseAll(dos, question, where, cases) {
  for (const [typed, reason] of cases) {
    await answer(dos, question, where, typed);
    await expectText(dos, 17, 18, 0x1C, reason);
    await dos.type("\r");
    await dos.waitScreen((s) => s.row(14).slice(16, 52).trim() === "" && s.find(question, { row: where.row }) &&
      !s.find(reason), { what: `${question} asked again after ${typed}` });
  }
}

/** The rest of a run after the target: default font path, End, the search path answer, the hand-over. */
async function finish(dos, autoexec = "n") {
  await answer(dos, FONT_Q, at(18, 11), "");
  await endFromOsMenu(dos, autoexec);
}

/** From the operating-system menu on: End, the search path answer, the hand-over. */
async function endFromOsMenu(dos, autoexec = "n") {
  await dos.waitText(OS_Q, at(25, 11));
  await dos.type("3");
  await dos.waitText(AUTO_Q, at(14, 14));
  await dos.type(autoexec);
  await dos.waitText("Install Completed !", at(31, 13));
  await dos.type(" ");
}

// ---- the runs ----------------------------------------------------------------

test("started as A:\\DISK\\KRXINST from C:\\WORK, the sources come from beside it; a missing one leaves the installed file as it was", async (t) => {
  const installed = bytes("the user's resident program, installed before\r\n");
  const c = { "WORK/": null, "KRX/KRX4G.COM": installed, "KRX4G.DAT": "a file of the current drive's root" };
  const autoexec = ["cd \\WORK"];

  // The disk lacks KRX4G.DAT: nothing is created over the installed copy.
  const broken = await startDos(t, { a: ownDisk("DISK/", { "KRX4G.DAT": null }), c, autoexec, run: "A:\\DISK\\KRXINST !" });
  await answer(broken, TARGET_Q, at(30, 12), "");
  await expectText(broken, 25, 12, 0x1C, "Cannot open A:\\DISK\\KRX4G.DAT !!");
  await expectText(broken, 25, 13, 0x1C, "No such file or directory");
  await expectText(broken, 25, 14, 0x1F, "Press any key to end.");
  await broken.type("q");  // any key goes on
  assert.equal(await broken.waitExit(), 1);
  assert.deepEqual(await broken.readFile("C:\\KRX\\KRX4G.COM"), installed);
  assert.deepEqual(await broken.files("C"), ["C:\\KRX4G.DAT", "C:\\KRX\\KRX4G.COM"]);

  // The whole disk: every file is the one beside the installer.
  const disk = ownDisk("DISK/");
  const dos = await startDos(t, { a: disk, c, autoexec, run: "A:\\DISK\\KRXINST !" });
  await answer(dos, TARGET_Q, at(30, 12), "");
  await finish(dos);
  assert.equal(await dos.waitExit(), 0);
  assert.match(dos.stdout, /KRXSETUP\.EXE stand-in, started with:/);
  const k4 = await dos.readFile("C:\\KRX\\KRX4G.COM");
  assert.equal(k4.length, NEED["KRX4G.DAT"]);
  assert.deepEqual(k4.subarray(0, 11298), disk["DISK/KRX4G.DAT"].subarray(0, 11298));
  assert.equal(text(await dos.readFile("C:\\KRX\\TLQ.EXE")), "TLQ.EXE of the test's disk\r\n");
});

test("started from another drive, the logos beside it are shown too", async (t) => {
  const disk = ownDisk("DISK/", { "KRXSC.EXE": STANDIN, "LOGO.EXE": STANDIN });
  const dos = await startDos(t, { a: disk, c: { "WORK/": null }, autoexec: ["cd \\WORK"], run: "A:\\DISK\\KRXINST" });
  await answer(dos, TARGET_Q, at(30, 12), "");
  assert.match(dos.stdout, /KRXSC\.EXE stand-in, started with: \/W3 \/FAD/i);
  assert.match(dos.stdout, /LOGO\.EXE stand-in, started with: \/W3 \/FAD/i);
});

test("typed target paths: each unusable one gets its reason and the question again; C:\\KRX\\ is C:\\KRX", async (t) => {
  const disk = ownDisk();
  const dos = await startDos(t, { a: disk, c: { "FILE": "a file, not a directory" }, autoexec: ["a:"], run: "KRXINST !" });
  await refuseAll(dos, TARGET_Q, at(30, 12), [
    ["KRX", "Target path must begin with a drive, as C:\\ !!"],
    ["\\KRX", "Target path must begin with a drive, as C:\\ !!"],
    ["C:KRX", "Target path must begin with a drive, as C:\\ !!"],
    ["A:\\KRX", "Target path is on the installation disk !!"],
    ["C:", "Target path must be a directory below the root !!"],
    ["C:\\", "Target path must be a directory below the root !!"],
    ["C:\\K*", "Target path may not hold * or ? !!"],
    ["C:\\MY KRX", "Target path holds a name DOS does not allow !!"],
    ["C:\\K%PATH%", "Target path holds a name DOS does not allow !!"],
    ["C:\\FILE", "Target path names a file, not a directory !!"],
  ]);
  await answer(dos, TARGET_Q, at(30, 12), "C:\\KRX\\");
  await expectText(dos, 30, 18, 0x1F, "Creating C:\\KRX ...");
  // The same rules for the font directory, whose root is a place fonts may be.
  await refuseAll(dos, FONT_Q, at(18, 11), [
    ["ET3", "Font path must begin with a drive, as C:\\ !!"],
    ["C:\\ET?", "Font path may not hold * or ? !!"],
    ["C:\\FILE", "Font path names a file, not a directory !!"],
  ]);
  await answer(dos, FONT_Q, at(18, 11), "D:\\");
  await dos.waitText(OS_Q, at(25, 11));
  await dos.type("2");
  await refuseAll(dos, W31_Q, at(17, 14), [["C:\\W|N", "Windows path holds a name DOS does not allow !!"]]);
  await answer(dos, W31_Q, at(17, 14), "C:\\WIN\\");
  await dos.waitText("C:\\WIN\\PROGMAN.INI not found!", at(24, 17));
  await dos.type(" ");
  await endFromOsMenu(dos, "y");
  assert.equal(await dos.waitExit(), 0);

  const glance = await dos.readFile("C:\\KRX\\GLANCE.OVL");
  assert.equal(text(glance.subarray(6441, 6441 + 14)), "D:\\STDFONT.15\0");
  assert.equal(text(await dos.readFile("C:\\AUTOEXEC.BAT")), "\r\nPATH C:\\KRX;%PATH%\r\n");
  // Nothing was made for a refused path, and the disk is as it was.
  assert.deepEqual((await dos.files("C")).filter((p) => !p.startsWith("C:\\KRX\\")), ["C:\\AUTOEXEC.BAT", "C:\\FILE"]);
  assert.deepEqual(await dos.files("A"), Object.keys(disk).map((n) => `A:\\${n}`).sort());
});

test("the key that clears a refusal is the first of the next answer; an Enter only clears it", async (t) => {
  const dos = await startDos(t, { a: ownDisk(), autoexec: ["a:"], run: "KRXINST !" });
  await answer(dos, TARGET_Q, at(30, 12), "KRX");
  await expectText(dos, 17, 18, 0x1C, "Target path must begin with a drive, as C:\\ !!");
  await dos.type("C:\\KRX\r");
  await expectText(dos, 30, 18, 0x1F, "Creating C:\\KRX ...");
  await answer(dos, FONT_Q, at(18, 11), "ET3");
  await expectText(dos, 17, 18, 0x1C, "Font path must begin with a drive, as C:\\ !!");
  await dos.type("\r");  // seen: the default is not taken
  await dos.waitScreen((s) => !s.find("Font path") && s.find(FONT_Q, { row: 10 }), { what: "the font path asked again" });
  await new Promise((r) => setTimeout(r, 300));
  assert.ok((await dos.screen()).find(FONT_Q, { row: 10 }));
  await dos.type("D:\\F\r");
  await endFromOsMenu(dos);
  assert.equal(await dos.waitExit(), 0);
  assert.equal(text((await dos.readFile("C:\\KRX\\GLANCE.OVL")).subarray(6441, 6441 + 13)), "D:\\F\\STDFONT.");
});

test("a TEMP that the setup program refuses does not go into KRX.BAT: the installed directory does, and stays after F4", async (t) => {
  const disk = ownDisk("", { "KRXSETUP.DAT": binFile("KRXSETUP.EXE") });
  const dos = await startDos(t, { a: disk, autoexec: ["set TEMP=C:\\MY TMP", "a:"], run: "KRXINST !" });
  await answer(dos, TARGET_Q, at(30, 12), "");
  await finish(dos);
  await dos.waitText("C:\\KRX ", { row: 16, col: 32 });  // what the setup program offers
  assert.equal(text(await dos.readFile("C:\\KRX\\KRX.BAT")), BAT);
  await dos.key("F4");
  await dos.waitText(/Are you sure/);
  await dos.type("y");
  assert.equal(await dos.waitExit(), 0);
  assert.equal(text(await dos.readFile("C:\\KRX\\KRX.BAT")), BAT);
});

// What some editors and COPY /A leave: the text ends at the first Ctrl-Z,
// where DOS's command interpreter stops reading.
for (const [what, tail] of [["two end marks", "\x1a\x1a"], ["an end mark and a line end", "\x1a\r\n"]]) {
  test(`an AUTOEXEC.BAT ending in ${what} gets the PATH line at its first mark, keeps the rest, and is not given a second`, async (t) => {
    const want = `PROMPT $P$G\r\n\r\nPATH C:\\KRX;%PATH%\r\n${tail}`;
    let c = { "AUTOEXEC.BAT": `PROMPT $P$G\r\n${tail}` };
    for (let run = 0; run < 2; run++) {
      const dos = await startDos(t, { a: ownDisk(), c, autoexec: ["a:"], run: "KRXINST !" });
      await answer(dos, TARGET_Q, at(30, 12), "");
      await finish(dos, "y");
      assert.equal(await dos.waitExit(), 0);
      assert.equal(text(await dos.readFile("C:\\AUTOEXEC.BAT")), want, `run ${run + 1}`);
      c = await driveC(dos);
    }
  });
}

test("a copy of the disk on the hard disk installs onto that same drive", async (t) => {
  const dos = await startDos(t, { c: ownDisk("DISK/"), run: "C:\\DISK\\KRXINST !" });
  await answer(dos, TARGET_Q, at(30, 12), "");
  await expectText(dos, 30, 18, 0x1F, "Creating C:\\KRX ...");
  await finish(dos);
  assert.equal(await dos.waitExit(), 0);
  assert.equal(text(await dos.readFile("C:\\KRX\\KRXDEV.SYS")), "KRXDEV.DAT of the test's disk\r\n");
});

// Each file that receives fields by position, one byte short: refused before
// anything is made of it, the run ends.
for (const [source, installed] of [["KRX95.DAT", "KRX95.COM"], ["GLANCE.DAT", "GLANCE.OVL"],
  ["KRX31.PIF", "KRX31.PIF"], ["KRX95.PIF", "KRX95.PIF"]]) {
  test(`a ${source} one byte shorter than its fields is refused`, async (t) => {
    const disk = ownDisk("", { [source]: pattern(NEED[source] - 1, 3) });
    const dos = await startDos(t, { a: disk, autoexec: ["a:"], run: "KRXINST !" });
    await answer(dos, TARGET_Q, at(30, 12), "");
    await expectText(dos, 25, 12, 0x1C, `Cannot write C:\\KRX\\${installed} !!`);
    await expectText(dos, 25, 13, 0x1C, "No room for the path fields");
    await expectText(dos, 25, 14, 0x1F, "Press any key to end.");
    await dos.type("\r");
    assert.equal(await dos.waitExit(), 1);
    assert.equal(await dos.exists(`C:\\KRX\\${installed}`), false);
    assert.equal((await dos.screen()).find("Install"), null);
  });
}

test("Windows: a long winbootdir is said; a missing Start menu writes nothing; a failed copy stays until a key; the target as Windows 3.1 directory keeps its files", async (t) => {
  const disk = ownDisk();
  const winboot = "C:\\" + "W".repeat(37);  // 40 characters
  const dos = await startDos(t, {
    a: disk,
    c: { "W95/": null, "W95/STARTM~1/": null, "W95/STARTM~1/PROGRAMS/": null, "W95/STARTM~1/PROGRAMS/KRX95.PIF/": null },
    autoexec: [`set winbootdir=${winboot}`, "a:"],
    run: "KRXINST !",
  });
  await answer(dos, TARGET_Q, at(30, 12), "");
  await answer(dos, FONT_Q, at(18, 11), "");
  const original = {};
  for (const n of ["KRX95.COM", "KRX95.PIF", "KRX.ICO", "KRX.GRP"]) original[n] = await dos.readFile(`C:\\KRX\\${n}`);

  // The variable does not fit the fields: said, and the built-in default offered.
  await dos.waitText(OS_Q, at(25, 11));
  await dos.type("1");
  await expectText(dos, 17, 12, 0x1C, "winbootdir too long (at most 35 characters) !!");
  await expectText(dos, 17, 16, 0x1E, "(Default is C:\\WIN95)");
  await dos.type("\r");  // C:\WIN95 is not there: nothing is written for it
  await dos.waitText("C:\\WIN95\\STARTM~1\\PROGRAMS not found!", at(17, 17));
  await dos.type(" ");
  await dos.waitText(OS_Q, at(25, 11));
  assert.deepEqual(await dos.readFile("C:\\KRX\\KRX95.COM"), original["KRX95.COM"]);
  assert.deepEqual(await dos.readFile("C:\\KRX\\KRX95.PIF"), original["KRX95.PIF"]);

  // The Start menu's KRX95.PIF cannot be made (a directory has its name).  Its
  // long name starts left of column 25, so it stays inside the box.
  const outside = (screen) => screen.row(11).slice(67);
  const before = outside(await dos.screen());
  await dos.type("1");
  await answer(dos, W95_Q, at(17, 14), "C:\\W95");
  await expectText(dos, 19, 12, 0x1C, "Cannot open C:\\W95\\STARTM~1\\PROGRAMS\\KRX95.PIF !!");
  await expectText(dos, 19, 13, 0x1C, "Permission denied");
  await expectText(dos, 19, 14, 0x1F, "Press any key to go back.");
  await new Promise((r) => setTimeout(r, 500));
  assert.equal((await dos.screen()).find("Install OK!"), null);  // it stays until a key
  await dos.type("x");
  assert.equal(outside(await dos.waitText(OS_Q, at(25, 11))), before);

  // Windows 3.1 in the target itself, spelled another way: the copies are the files themselves.
  await dos.type("2");
  await answer(dos, W31_Q, at(17, 14), "c:\\krx\\");
  await expectText(dos, 35, 13, 0x1F, "Install OK!");
  await dos.type(" ");
  await dos.waitText(OS_Q, at(25, 11));

  // The installed KRX31.PIF has gone: nothing is copied, no empty PIF is left.
  assert.ok(await dos.ci.fsDeleteFile("c/KRX/KRX31.PIF"));
  await dos.type("2");
  await answer(dos, W31_Q, at(17, 14), "C:\\W95");
  await dos.waitText("C:\\KRX\\KRX31.PIF not found!", at(23, 17));
  await dos.type(" ");
  await dos.waitText(OS_Q, at(25, 11));
  await dos.type("3");
  await dos.waitText(AUTO_Q, at(14, 14));
  await dos.type("n");
  await dos.waitText("Install Completed !", at(31, 13));

  // The copies onto themselves emptied nothing.
  assert.deepEqual(await dos.readFile("C:\\KRX\\KRX.ICO"), original["KRX.ICO"]);
  assert.deepEqual(await dos.readFile("C:\\KRX\\KRX.GRP"), original["KRX.GRP"]);
  assert.equal(text(await dos.readFile("C:\\KRX\\PROGMAN.INI")), "\r\nGROUP999=KRX.GRP\r\n");
  assert.deepEqual((await dos.files("C")).filter((p) => !p.startsWith("C:\\KRX\\")), []);
  await dos.type(" ");
  assert.equal(await dos.waitExit(), 0);
});

/** Every file of drive C: as a file map, for the next run. */
async function driveC(dos) {
  const out = {};
  for (const p of await dos.files("C")) out[p.slice(3)] = await dos.readFile(p);
  return out;
}

test("installed three times: KRX.BAT names the installed directory and stays in step with KRX.CFG; one PATH line", async (t) => {
  const disk = ownDisk("", { "KRXSETUP.DAT": binFile("KRXSETUP.EXE") });
  const TARGET = "C:\\PROD";
  const bat3 = (switches) => `@ECHO OFF\r\nkrxsc /fad /w1\r\nLH krx4g ${switches} @PIC# %1 %2 %3 %4\r\n`;
  const install = async (c, extra = []) => {
    const dos = await startDos(t, { a: disk, c, autoexec: [...extra, "a:"], run: "KRXINST !" });
    await answer(dos, TARGET_Q, at(30, 12), TARGET);
    await finish(dos, "y");
    await dos.waitText("SETUP", { row: 3, col: 37 });
    await dos.waitText("PIC#", { row: 17, col: 32 });
    return dos;
  };
  const leave = async (dos) => {
    await dos.key("F4");
    await dos.waitText(/Are you sure/);
    await dos.type("y");
    assert.equal(await dos.waitExit(), 0);
  };

  // First: the user leaves the setup program without saving.
  const first = await install({});
  await first.waitText(`${TARGET} `, { row: 16, col: 32 });  // the temporary path setup offers ...
  await leave(first);
  assert.equal(text(await first.readFile(`${TARGET}\\KRX.BAT`)), bat3(`A M4 C G X16 H37 L4A W4E #${TARGET}`));  // ... is KRX.BAT's
  assert.equal(await first.exists(`${TARGET}\\KRX.CFG`), false);

  // Second, with TEMP set: KRX.BAT follows the path the setup program now
  // offers; the user changes Auto Lock and saves.
  const second = await install(await driveC(first), ["set TEMP=C:\\TMP"]);
  await second.waitText("C:\\TMP ", { row: 16, col: 32 });
  assert.equal(text(await second.readFile(`${TARGET}\\KRX.BAT`)), bat3("A M4 C G X16 H37 L4A W4E #C:\\TMP"));
  await second.keys("Down", "Enter");
  await second.waitText(" OFF", { row: 6, col: 58 });
  await second.key("F3");
  assert.equal(await second.waitExit(), 0);
  const cfg = await second.readFile(`${TARGET}\\KRX.CFG`), bat = await second.readFile(`${TARGET}\\KRX.BAT`);
  assert.equal(text(bat), bat3("M4 C G X16 H37 L4A W4E #C:\\TMP"));

  // Third: the user's KRX.CFG and KRX.BAT stay as saved, whatever setup does.
  const third = await install(await driveC(second));
  await third.waitText(" OFF", { row: 6, col: 58 });
  await leave(third);
  assert.deepEqual(await third.readFile(`${TARGET}\\KRX.CFG`), cfg);
  assert.deepEqual(await third.readFile(`${TARGET}\\KRX.BAT`), bat);
  assert.equal(text(await third.readFile("C:\\AUTOEXEC.BAT")), `\r\nPATH ${TARGET};%PATH%\r\n`);
});
