// Ctrl-Break, Ctrl-C and critical errors in every program, on DOSBox-X with
// BREAK ON (it honours Ctrl+Pause): a program either ignores the break or ends
// cleanly, and never leaves a vector, a mouse handler, a BREAK setting or a
// half-written file behind.  VECS.EXE records the vectors before and after.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { startDos, binFile, testFile, outDir, makeFloppy } from "./lib/index.mjs";

const VECS = testFile("VECS.EXE");
const text = (b) => Buffer.from(b).toString("latin1");
const pressBreak = (dos) => dos.combo("LCtrl", "Pause");
const pressCtrlC = (dos) => dos.combo("LCtrl", "C");
const settle = () => new Promise((r) => setTimeout(r, 400));
// The text screen, the blinking cursor left out.
const screenText = async (dos) => (await dos.screen()).text().replace(/_/g, " ");

// A batch that records the vectors around one program and its exit code.
function around(cmd) {
  return [
    "@echo off", "break on", "VECS", cmd,
    "if errorlevel 4 goto more", "if errorlevel 3 goto three", "echo low>C:\\RC.TXT", "goto done",
    ":three", "echo 3>C:\\RC.TXT", "goto done", ":more", "echo high>C:\\RC.TXT", ":done", "VECS", "",
  ].join("\r\n");
}

function startAround(t, cmd, c = {}, opts = {}) {
  return startDos(t, {
    emulator: "dosbox-x", c: { "VECS.EXE": VECS, "RUN.BAT": around(cmd), ...c }, run: "CALL RUN.BAT", ...opts,
  });
}

// The two VECS lines: the same vectors, no mouse handler, BREAK as it was.
async function vectorsBack(dos) {
  await dos.waitExit();
  const lines = text(await dos.readFile("C:\\VECS.TXT")).trim().split(/\r\n/);
  assert.equal(lines.length, 2, lines.join("\n"));
  assert.equal(lines[1].replace(/MODE=\w+/, ""), lines[0].replace(/MODE=\w+/, ""));
  assert.match(lines[1], /M=0000:0000\/0000 BRK=1 MODE=0[37]/);
  return text(await dos.readFile("C:\\RC.TXT")).trim();
}

test("krxsetup ignores Ctrl-Break and Ctrl-C on its screen, then saves with F3", async (t) => {
  const dos = await startAround(t, "C:\\KRX\\KRXSETUP.EXE", { "KRX\\KRXSETUP.EXE": binFile("KRXSETUP.EXE") });
  await dos.waitText("PIC#");
  await settle();
  const before = await screenText(dos);
  await pressBreak(dos);
  await pressCtrlC(dos);
  await settle();
  assert.equal(await screenText(dos), before);
  await dos.key("F3");
  assert.equal(await vectorsBack(dos), "low");
  assert.ok(await dos.exists("C:\\KRX\\KRX.CFG"));
});

// ---- the installer ---------------------------------------------------------------

const DISK = path.join(outDir, "disk");
function disk() {
  const files = {};
  for (const n of fs.readdirSync(DISK)) if (!n.startsWith(".")) files[n] = new Uint8Array(fs.readFileSync(path.join(DISK, n)));
  // The setup program's stand-in shows that the hand-over happened.
  files["KRXSETUP.DAT"] = binFile("KRX4G.EXE");
  return files;
}
const install = (t, c = {}) => startAround(t, "A:\r\nKRXINST !\r\nC:", c, { a: disk() });

// "Interrupted" alone at the top of a cleared text screen.
async function endedInterrupted(dos) {
  const rc = await vectorsBack(dos);
  const s = await dos.screen();
  assert.equal(s.text().split("\n")[0].trimEnd(), "Interrupted");
  assert.equal(rc, "3");
}

for (const [name, press] of [["Ctrl-Break", pressBreak], ["Ctrl-C", pressCtrlC]]) {
  test(`krxinst: ${name} at the target prompt ends it cleanly, nothing created`, async (t) => {
    const dos = await install(t);
    await dos.waitText("Input TARGET path");
    await dos.type("C:\\NEW");
    await press(dos);
    await endedInterrupted(dos);
    assert.equal(await dos.exists("C:\\NEW"), false);
  });
}

test("krxinst: Ctrl-Break while the directory is created removes it again", async (t) => {
  const dos = await install(t);
  await dos.waitText("Input TARGET path");
  await dos.type("C:\\NEW\r");
  await dos.waitText("Creating C:\\NEW");
  await pressBreak(dos);
  await endedInterrupted(dos);
  assert.equal(await dos.exists("C:\\NEW"), false);
});

test("krxinst: Ctrl-C and Ctrl-Break at its menus are no answer and echo nothing", async (t) => {
  const dos = await install(t);
  await dos.waitText("Input TARGET path");
  await dos.type("C:\\KRX\r");
  await dos.waitText("For CHINESE VIEWER:");
  await dos.key("Enter");
  await dos.waitText("Choose what you want to install:");
  await pressCtrlC(dos);
  await pressBreak(dos);
  await dos.key("3");
  await dos.waitText("(Y/N)?");
  await settle();
  const s = await screenText(dos);
  await pressCtrlC(dos);
  await pressBreak(dos);
  await settle();
  assert.equal(await screenText(dos), s, "nothing echoed at the Y/N question");
  await dos.key("N");
  await dos.waitText("Install Completed !");
  await pressCtrlC(dos);
  await pressBreak(dos);
  await settle();
  assert.ok((await dos.screen()).text().includes("Install Completed !"), "a break is no key here");
  await dos.key("Space");
  assert.equal(await vectorsBack(dos), "low");
  assert.ok(await dos.exists("C:\\KRX\\KRX4G.COM"));
});

// ---- critical errors ------------------------------------------------------------

// CRIT.EXE raises INT 24h as DOS does, with what DOS allows in AH and the
// device's error in DI, and writes the handler's answer and the error's text.
test("the critical-error handler fails the call where DOS allows it and keeps the device's error", async (t) => {
  const dos = await startDos(t, { emulator: "dosbox-x", c: { "CRIT.EXE": testFile("CRIT.EXE") }, run: "CRIT.EXE" });
  assert.equal(await dos.waitExit(), 0);
  assert.deepEqual(text(await dos.readFile("C:\\CRIT.TXT")).trim().split(/\r\n/), [
    "AH=39 DI=0000 AL=3 Disk is write-protected",
    "AH=3A DI=0002 AL=3 Drive not ready",
    "AH=29 DI=000C AL=3 General failure",
    "AH=20 DI=0002 AL=0 Drive not ready",
    "AH=10 DI=0002 AL=3 Drive not ready",
  ]);
});

// ---- the logo, the CD menu, the boot disk maker ------------------------------------------

test("picshow: Ctrl-Break ends a timed wait at once, the tick vector and text mode back", async (t) => {
  const dos = await startAround(t, "PIC8 /W20", { "PIC8.EXE": testFile("PIC8.EXE") });
  await dos.waitFile("C:\\VECS.TXT");
  await dos.waitShot((s) => s.width === 640 && s.height === 400, { what: "mode 13h" });
  await new Promise((r) => setTimeout(r, 500));
  await pressBreak(dos);
  // Twenty seconds of waiting would outlast this bound by far.
  assert.equal(await vectorsBack(dos), "low");
  assert.match(text(await dos.readFile("C:\\VECS.TXT")), /MODE=03\r\n$/);
});

const CD = path.join(outDir, "cd");
function cdFiles() {
  const files = {};
  const walk = (dir, prefix) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) walk(p, `${prefix}${e.name}\\`);
      else files[`${prefix}${e.name}`] = new Uint8Array(fs.readFileSync(p));
    }
  };
  walk(CD, "");
  return files;
}

for (const [name, press] of [["Ctrl-Break", pressBreak], ["Ctrl-C", pressCtrlC]]) {
  test(`cdmenu: ${name} at the menu ends it in text mode`, async (t) => {
    const dos = await startAround(t, "CDMENU", cdFiles());
    await dos.waitText("Velmora CO.,LTD.");
    await dos.waitShot((s) => s.width === 640 && s.height === 400, { what: "mode 13h" });
    await new Promise((r) => setTimeout(r, 1000));
    await press(dos);
    await endedInterrupted(dos);
  });
}

test("mkboot: Ctrl-Break at its question is no, and the floppy stays as it was", async (t) => {
  const img = makeFloppy({ files: { "KEEP.TXT": "mine" } });
  const dos = await startAround(t, "MKBOOT", { "MKBOOT.EXE": binFile("MKBOOT.EXE") },
    { images: [{ drive: "A", bytes: img, type: "floppy" }] });
  await dos.waitText("continue");
  await pressBreak(dos);
  await vectorsBack(dos);
  assert.deepEqual(Buffer.from(await dos.readImage(0)), Buffer.from(img));
});
