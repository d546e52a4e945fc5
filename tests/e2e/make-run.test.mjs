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
import { carriedPicture } from "./lib/shown.mjs";

const run = promisify(execFile);
// The real ImageMagick (a stand-in named convert may exist without it).
const convert = ["/usr/bin/convert-im6.q16", "/usr/bin/convert"].find((p) => fs.existsSync(p));

// No display, and none of the make that may run this test: a fresh make, as
// from a shell.  The runs leave their files under out/e2e/, not where the
// user's own runs leave theirs.
async function make(target, into, more = {}) {
  const env = { ...process.env, KRX_RUN_OUT: into, ...more };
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

// The README's own logo on the disk, step by step: picembed, then mcopy onto
// the floppy image (a copy of it: the other tests read the delivered one).
function diskWithOwnLogo(into) {
  fs.mkdirSync(into, { recursive: true });
  const [png, exe, disk] = ["mine.png", "KRXSC.EXE", "krxdisk.img"].map((f) => path.join(into, f));
  execFileSync(convert, ["-seed", "5", "-size", "400x300", "plasma:green-purple", "-fill", "yellow",
    "-draw", "circle 200,150 200,220", png]);
  execFileSync(path.join(outDir, "tools", "picembed"), [png, exe]);
  fs.copyFileSync(path.join(outDir, "krxdisk.img"), disk);
  execFileSync("mcopy", ["-o", "-i", disk, exe, "::KRXSC.EXE"], { env: { ...process.env, MTOOLS_SKIP_CHECK: "1" } });
  return { exe, disk };
}

test("make run without a display, own logo on the disk: the installation in out/c, every screen as its name says", async () => {
  const into = path.join(e2eOut, "make-run");
  const own = diskWithOwnLogo(path.join(e2eOut, "make-run-logo"));
  const said = await make("run", into, { KRX_RUN_DISK: own.disk });
  assert.match(said, /No display: running the default installation in the headless emulator\./);
  assert.match(said, /KRX4G\.COM stand-in, started with: A M4 C G X16 H37 L4A W4E #C:\\KRX @PIC#/);

  // What the installer and the setup program wrote, to be opened on the host.
  const krx = path.join(into, "c", "KRX");
  assert.deepEqual(fs.readdirSync(krx).sort(), INSTALLED);
  assert.deepEqual(fs.readdirSync(path.join(into, "c")), ["KRX"], "nothing of the run's own on C:");
  assert.equal(text(path.join(krx, "KRX.BAT")),
    "@ECHO OFF\r\nkrxsc /fad /w1\r\nLH krx4g A M4 C G X16 H37 L4A W4E #C:\\KRX @PIC# %1 %2 %3 %4\r\n");
  assert.deepEqual(new Uint8Array(fs.readFileSync(path.join(krx, "KRXSETUP.EXE"))), binFile("KRXSETUP.EXE"));
  assert.deepEqual(fs.readFileSync(path.join(krx, "KRXSC.EXE")), fs.readFileSync(own.exe), "the own logo installed");

  // No blank screen: each shows its text (or the picture) once it is there.
  const runDir = path.join(into, "run");
  assert.deepEqual(fs.readdirSync(runDir).filter((f) => f.endsWith(".png")).sort(), SCREENS.map((s) => `${s}.png`));
  for (const s of SCREENS) assert.ok(!blank(loadPng(path.join(runDir, `${s}.png`))), `${s}.png is blank`);
  const words = { "01-target": "Input TARGET path", "05-completed": "Install Completed !", "06-setup": "PIC#",
    "08-product": "Q9 overlay: C:\\KRX\\Q9.OVL" };
  for (const [s, w] of Object.entries(words)) assert.ok(text(path.join(runDir, `${s}.txt`)).includes(w), `${s}.txt: ${w}`);
  // The whole own picture, in its colours; not the delivered title.
  const logo = loadPng(path.join(runDir, "07-logo.png"));
  const mine = carriedPicture(fs.readFileSync(own.exe));
  assert.deepEqual([mine.width, mine.height, mine.depth], [640, 480, 8]);
  assert.equal(comparePicture(logo, mine).mismatches, 0, "the whole own picture");
  const title = loadPix(path.join(outDir, "tests", "pics", "title.pix"));
  assert.ok(comparePicture(logo, title).mismatches > 100000, "not the delivered title");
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

// What each adapter shows of a 640x480 picture, by the colours picembed made
// it in: the screen's size in mode pixels and its palette, or the refusal.
const mono = (lit) => () => Uint8Array.from([0, 0, 0, lit, lit, lit]);
const egaLevels = (p) => Uint8Array.from(p.rgb8.subarray(0, 48), (v) => [0, 21, 42, 63][v <= 0x33 ? 0 : v <= 0x77 ? 1 : v <= 0xbb ? 2 : 3]);
const own = (p) => p.palette;
const REFUSED = "Inappropriate video card.";
const SHOWS = {
  256: { svga_s3: [640, 480, own], vgaonly: [320, 200, own], ega: REFUSED, cga: REFUSED, hercules: REFUSED },
  16: { svga_s3: [640, 480, own], vgaonly: [640, 480, own], ega: [640, 350, egaLevels], cga: REFUSED, hercules: REFUSED },
  2: { svga_s3: [640, 480, mono(63)], vgaonly: [640, 480, mono(63)], ega: [640, 350, mono(63)], cga: [640, 200, mono(63)],
    hercules: [720, 348, mono(42)] },
};

test("make show on a PNG: each adapter's screen is the picture as it shows it, or the program's refusal", async (t) => {
  const work = path.join(e2eOut, "make-show-picture");
  fs.mkdirSync(work, { recursive: true });
  const png = path.join(work, "holiday.png");
  execFileSync(convert, ["-seed", "7", "-size", "800x600", "plasma:orange-navy", "-fill", "white",
    "-draw", "circle 400,300 400,380", png]);
  for (const [colors, shows] of Object.entries(SHOWS))
    await t.test(`COLORS=${colors}`, async () => {
      const into = path.join(e2eOut, `make-show-${colors}`);
      const said = await make("show", into, { PICTURE: png, COLORS: colors, KRX_SHOW_OUT: into });
      // The logo is picembed's own of the picture, there to be put on the disk.
      const mine = path.join(work, `mine-${colors}.exe`);
      execFileSync(path.join(outDir, "tools", "picembed"), ["--colors", colors, png, mine]);
      assert.deepEqual(fs.readFileSync(path.join(into, "KRXSC.EXE")), fs.readFileSync(mine));
      const picture = carriedPicture(fs.readFileSync(mine));
      for (const [machine, shown] of Object.entries(shows)) {
        const file = path.join(into, `${machine}.png`), line = said.split("\n").find((l) => l.startsWith(`${machine}:`));
        assert.ok(line?.endsWith(path.relative(repoRoot, file)), `${machine}'s line names its screen: ${line}`);
        const shot = loadPng(file);
        if (shown === REFUSED) {
          assert.match(line, /^\w+: Inappropriate video card\. /);
          assert.ok(text(file.replace(/png$/, "txt")).includes(REFUSED), `${machine}: the message on its screen`);
          continue;
        }
        const [screenWidth, screenHeight, palette] = shown;
        assert.match(line, new RegExp(`^${machine}: ${screenWidth}x${screenHeight} `));
        const r = comparePicture(shot, { ...picture, palette: palette(picture) }, { machine, screenWidth, screenHeight });
        assert.ok(r.total > 0 && r.mismatches === 0, `${machine}: ${r.mismatches} of ${r.total} pixels differ`);
      }
      assert.match(said, /^contact sheet: .*sheet\.png$/m);
      const sheet = loadPng(path.join(into, "sheet.png"));
      assert.ok(sheet.width > 3 * 640 && sheet.height > 2 * 480, `a sheet of 3x2 tiles: ${sheet.width}x${sheet.height}`);
    });
});

// A machine without mtools, as plain `make` meets it: the system's commands
// but mcopy, and an apt-get that notes what it was asked and succeeds or fails.
function machineWithout(tool, into) {
  const bin = path.join(into, "bin");
  fs.rmSync(into, { recursive: true, force: true });
  fs.mkdirSync(bin, { recursive: true });
  for (const dir of ["/usr/local/bin", "/usr/bin"])
    for (const name of fs.readdirSync(dir))
      if (name !== tool && !fs.existsSync(path.join(bin, name))) fs.symlinkSync(path.join(dir, name), path.join(bin, name));
  for (const name of ["apt-get", "sudo"]) fs.rmSync(path.join(bin, name), { force: true });
  fs.writeFileSync(path.join(bin, "apt-get"), `#!/bin/sh\necho "$*" >>"${into}/apt.log"\nexit $APT_RC\n`, { mode: 0o755 });
  fs.writeFileSync(path.join(bin, "sudo"), `#!/bin/sh\nexec "$@"\n`, { mode: 0o755 });
  return bin;
}

test("plain make on a machine without mtools: installs it first, or stops at once with one line", async (t) => {
  const into = path.join(e2eOut, "make-deps");
  const plainMake = (args, aptRc) => {
    const env = { ...process.env, PATH: machineWithout("mcopy", into), APT_RC: String(aptRc) };
    for (const v of ["MAKEFLAGS", "MFLAGS", "MAKELEVEL"]) delete env[v];
    return run("make", args, { cwd: repoRoot, env, maxBuffer: 1 << 24 });
  };
  await t.test("installed before any rule runs", async () => {
    const { stderr } = await plainMake(["-n"], 0);
    assert.match(stderr, /^installing: mtools$/m);
    assert.deepEqual(text(path.join(into, "apt.log")).trim().split("\n"), ["update -qq", "install -y -qq mtools"]);
  });
  await t.test("not installable: one line, and nothing built", async () => {
    const err = await plainMake([], 100).then(() => null, (e) => e);
    assert.ok(err, "make failed");
    const lines = err.stderr.trim().split("\n");
    assert.match(lines.at(-1), /packages are missing and could not be installed .*: run sudo bash scripts\/deps\.sh\.  Stop\.$/);
    assert.equal(err.stdout, "", "no rule ran");
  });
});
