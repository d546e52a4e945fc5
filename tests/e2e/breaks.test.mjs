// Ctrl-Break, Ctrl-C and critical errors in every program, on DOSBox-X with
// BREAK ON (it honours Ctrl+Pause): a program either ignores the break or ends
// cleanly, and never leaves a vector, a mouse handler, a BREAK setting or a
// half-written file behind.  VECS.EXE records the vectors before and after.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { startDos, binFile, testFile, outDir } from "./lib/index.mjs";

const VECS = testFile("VECS.EXE");
const text = (b) => Buffer.from(b).toString("latin1");
const pressBreak = (dos) => dos.combo("LCtrl", "Pause");
const pressCtrlC = (dos) => dos.combo("LCtrl", "C");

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
  await dos.waitText("LoadHigh to UMB");
  const before = (await dos.screen()).text();
  await pressBreak(dos);
  await pressCtrlC(dos);
  await new Promise((r) => setTimeout(r, 500));
  assert.equal((await dos.screen()).text(), before);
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
  let s = await dos.screen();
  await pressCtrlC(dos);
  await pressBreak(dos);
  await new Promise((r) => setTimeout(r, 300));
  assert.equal((await dos.screen()).text(), s.text(), "nothing echoed at the Y/N question");
  await dos.key("N");
  await dos.waitText("Install Completed !");
  await pressCtrlC(dos);
  await pressBreak(dos);
  await new Promise((r) => setTimeout(r, 300));
  assert.ok((await dos.screen()).text().includes("Install Completed !"), "a break is no key here");
  await dos.key("Space");
  assert.equal(await vectorsBack(dos), "low");
  assert.ok(await dos.exists("C:\\KRX\\KRX4G.COM"));
});
