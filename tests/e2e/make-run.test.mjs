// The README's `make run` and `make run-mkboot` as a user without a display
// meets them: run to their end, and what they leave behind read back.  One
// after the other, as both build first.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFile, execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { promisify } from "node:util";
import { repoRoot, outDir, e2eOut, binFile, loadPng, loadPix, comparePicture, floppyFiles } from "./lib/index.mjs";

const run = promisify(execFile);

// No display, and none of the make that may run this test: a fresh make, as
// from a shell.  The runs leave their files under out/e2e/, not where the
// user's own runs leave theirs.
async function make(target, into) {
  const env = { ...process.env, KRX_RUN_OUT: into };
  for (const v of ["DISPLAY", "WAYLAND_DISPLAY", "MAKEFLAGS", "MFLAGS", "MAKELEVEL"]) delete env[v];
  fs.rmSync(into, { recursive: true, force: true });
  const { stdout } = await run("make", [target], { cwd: repoRoot, env, maxBuffer: 1 << 24, timeout: 600_000 });
  return stdout;
}

const text = (file) => fs.readFileSync(file, "latin1");
// Whether a shot holds more than one colour.
const blank = ({ rgba }) => rgba.every((v, i) => v === rgba[i % 4]);

const INSTALLED = ["DRAWER.OVL", "GLANCE.OVL", "GLANCE.SCR", "KRX.BAT", "KRX.CFG", "KRX.GRP", "KRX.ICO", "KRX31.PIF",
  "KRX4G.COM", "KRX95.COM", "KRX95.PIF", "KRXDEV.SYS", "KRXSC.EXE", "KRXSETUP.EXE", "KRXZ.DAT", "ORBTUNE.OVL",
  "Q6.OVL", "Q9.OVL", "QMB.OVL", "TLQ.EXE"];
const SCREENS = ["01-target", "02-fonts", "03-systems", "04-search-path", "05-completed", "06-setup", "07-logo", "08-product"];

test("make run without a display: the installation in out/c, every screen as its name says", async () => {
  const into = path.join(e2eOut, "make-run");
  const said = await make("run", into);
  assert.match(said, /No display: running the default installation in the headless emulator\./);
  assert.match(said, /KRX4G\.COM stand-in, started with: A M4 C G X16 H37 L4A W4E #C:\\KRX @PIC#/);

  // What the installer and the setup program wrote, to be opened on the host.
  const krx = path.join(into, "c", "KRX");
  assert.deepEqual(fs.readdirSync(krx).sort(), INSTALLED);
  assert.deepEqual(fs.readdirSync(path.join(into, "c")), ["KRX"], "nothing of the run's own on C:");
  assert.equal(text(path.join(krx, "KRX.BAT")),
    "@ECHO OFF\r\nkrxsc /fad /w1\r\nLH krx4g A M4 C G X16 H37 L4A W4E #C:\\KRX @PIC# %1 %2 %3 %4\r\n");
  assert.deepEqual(new Uint8Array(fs.readFileSync(path.join(krx, "KRXSETUP.EXE"))), binFile("KRXSETUP.EXE"));

  // No blank screen: each shows its text (or the picture) once it is there.
  const runDir = path.join(into, "run");
  assert.deepEqual(fs.readdirSync(runDir).filter((f) => f.endsWith(".png")).sort(), SCREENS.map((s) => `${s}.png`));
  for (const s of SCREENS) assert.ok(!blank(loadPng(path.join(runDir, `${s}.png`))), `${s}.png is blank`);
  const words = { "01-target": "Input TARGET path", "05-completed": "Install Completed !", "06-setup": "PIC#",
    "08-product": "Q9 overlay: C:\\KRX\\Q9.OVL" };
  for (const [s, w] of Object.entries(words)) assert.ok(text(path.join(runDir, `${s}.txt`)).includes(w), `${s}.txt: ${w}`);
  const title = loadPix(path.join(outDir, "tests", "pics", "title.pix"));
  assert.equal(comparePicture(loadPng(path.join(runDir, "07-logo.png")), title).mismatches, 0, "the whole title picture");
});

test("make run-mkboot without a display: the blank floppy formatted, labelled and given its files", async () => {
  const into = path.join(e2eOut, "make-run-mkboot");
  const said = await make("run-mkboot", into);
  assert.match(said, /Quick format of drive A: \(1440 KB\)\r?\nFormat complete\.\r?\nVolume label is KRXBOOT/);
  assert.match(said, /--- END ---/);
  assert.doesNotMatch(said, /Can't|Illegal command/);

  // The disk as mtools reads it: the label FORMAT gave the blank floppy, the
  // two files mkboot wrote and the three it copied.
  const disk = path.join(into, "bootdisk.img");
  const mtools = (cmd, ...args) =>
    execFileSync(cmd, ["-i", disk, ...args], { env: { ...process.env, MTOOLS_SKIP_CHECK: "1" }, encoding: "latin1" });
  assert.match(execFileSync("mlabel", ["-i", path.join(outDir, "krxboot.img"), "-s", "::"], { encoding: "latin1" }),
    /has no label/, "the floppy was blank");
  assert.match(mtools("mlabel", "-s", "::"), /Volume label is KRXBOOT\s*$/);
  assert.equal(mtools("mtype", "::/CONFIG.SYS"), "DOS=HIGH\r\nDEVICE=HIMEM.SYS\r\n");
  assert.equal(mtools("mtype", "::/AUTOEXEC.BAT"), "PATH C:\\KRX\r\nPROMPT $P$G\r\nMOUSE\r\n");
  const files = floppyFiles(new Uint8Array(fs.readFileSync(disk)));
  assert.deepEqual(Object.keys(files).sort(), ["AUTOEXEC.BAT", "COMMAND.COM", "CONFIG.SYS", "HIMEM.SYS", "MOUSE.COM"]);
  for (const f of ["COMMAND.COM", "DOS/HIMEM.SYS", "DOS/MOUSE.COM"])
    assert.deepEqual(files[path.basename(f)], new Uint8Array(fs.readFileSync(path.join(outDir, "mkboot-c", f))), f);
  for (const s of ["01-prompt", "02-end"]) assert.ok(!blank(loadPng(path.join(into, "run-mkboot", `${s}.png`))), `${s}.png`);
});
