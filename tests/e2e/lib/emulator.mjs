// One emulated PC per test: DOSBox or DOSBox-X from the `emulators` package,
// its drives filled from the test, driven by keys and mouse, read back through
// screenshots and its file system.
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";
import { e2eOut, safeName, testFile } from "./paths.mjs";
import { fileEntries } from "./files.mjs";
import { keyCode, strokes } from "./keys.mjs";
import { savePng } from "./png.mjs";
import { Font, TextScreen, isCalibrationShot } from "./textscreen.mjs";
import { comparePicture, renderPicture, hex } from "./picture.mjs";
import { zip } from "./zip.mjs";

const require = createRequire(import.meta.url);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The package draws screenshots into an ImageData, which Node lacks.
class ImageData {
  constructor(a, b, c) {
    if (typeof a === "number") [this.width, this.height, this.data] = [a, b, new Uint8ClampedArray(a * b * 4)];
    else [this.data, this.width, this.height] = [a, b, c ?? a.length / 4 / b];
    this.colorSpace = "srgb";
  }
}

let lib = null;
function emulators() {
  if (!lib) {
    globalThis.ImageData ??= ImageData;
    require("emulators"); // sets globalThis.emulators
    lib = globalThis.emulators;
    lib.pathPrefix = path.dirname(require.resolve("emulators")) + "/";
  }
  return lib;
}

// "mda" only on DOSBox-X, "tandy" only on DOSBox.
export const MACHINES = ["svga_s3", "vgaonly", "svga_et4000", "svga_paradise", "ega", "cga", "hercules", "mda", "tandy"];
const RC_FILE = "E2E_RC.TXT";
const DEFAULT_TIMEOUT = 60_000;
const POLL_MS = 50;

function cyclesLine(cycles) {
  if (typeof cycles === "number") return `cycles=fixed ${cycles}`;
  return `cycles=${cycles}`;
}

const lines = (v) => (v === undefined ? [] : Array.isArray(v) ? v : String(v).split(/\r?\n/));

// Batch lines that write the exit code of the command before them, in decimal,
// into C:\E2E_RC.TXT.  The emulator's autoexec holds only 4 KiB, so each digit
// is found by rising ERRORLEVEL tests that stop at the first that fails; the
// shell takes the level modulo 256, so no test above 255 may run.
function exitCodeLines() {
  const out = ["set E2EH=0", "if errorlevel 100 set E2EH=1", "if errorlevel 200 set E2EH=2"];
  const digit = (v, prefix, label, top) => {
    out.push(`set ${v}=0`);
    for (let d = 1; d <= 9; d++) {
      if (d === 6) out.push(`if "${prefix}"=="${top}" goto ${label}`);
      out.push(`if not errorlevel ${prefix}${d}${v === "E2ET" ? "0" : ""} goto ${label}`, `set ${v}=${d}`);
    }
    out.push(`:${label}`);
  };
  digit("E2ET", "%E2EH%", "e2et", "2");
  digit("E2EU", "%E2EH%%E2ET%", "e2eu", "25");
  out.push(`echo %E2EH%%E2ET%%E2EU%>C:\\${RC_FILE}`);
  return out;
}

function dosboxConf(o, mounts) {
  const rc = o.run === undefined ? [] : [o.run, ...exitCodeLines()];
  return [
    "[sdl]", "autolock=false",
    "[dosbox]", `machine=${o.machine}`, "memsize=16",
    "[cpu]", cyclesLine(o.cycles),
    "[mixer]", "nosound=true",
    ...lines(o.conf),
    "[autoexec]", "@echo off", ...mounts, "c:", ...lines(o.autoexec), ...rc, "",
  ].join("\n");
}

// The shot is a copy of the frame that the emulator keeps up to date with the
// lines that changed.  Around a mode change DOSBox-X passes through other frame
// sizes; a block of lines that does not fit the current size would be laid in
// at the wrong stride (or past the end) and, not changing again, stay there.
function guardFrameLines(ci) {
  if (typeof ci.onFrameLines !== "function") return;
  const apply = ci.onFrameLines.bind(ci);
  ci.onFrameLines = (lines, rgba) => {
    const row = ci.frameWidth * 3, size = row * ci.frameHeight;
    const fits = (l) => l.heapu8.length % row === 0 && l.start * row + l.heapu8.length <= size;
    apply(lines.filter(fits), rgba);
  };
}

/** A name for this process's test file, to keep failure files apart. */
const fileTag = safeName(path.basename(process.argv[1] ?? "", ".mjs").replace(/\.test$/, ""));

/**
 * Starts an emulator; see README.md for the options.  With a node:test context
 * t, the emulator is closed when the test ends (paused when it failed or its
 * commands are still running), and a failed test leaves its last screen in
 * out/e2e/.
 */
export async function startDos(t, options = {}) {
  const o = { emulator: "dosbox", machine: "svga_s3", cycles: "max", ...options };
  if (!["dosbox", "dosbox-x"].includes(o.emulator)) throw new Error(`unknown emulator ${o.emulator}`);
  if (!MACHINES.includes(o.machine)) throw new Error(`unknown machine ${o.machine}`);
  const images = o.images ?? [];
  if (o.a !== undefined && images.some((i) => /^a/i.test(i.drive ?? "A"))) throw new Error("drive A: is both a folder and an image");

  const files = [], dirs = ["c/"];
  const add = (root, set) => {
    for (const e of fileEntries(set)) {
      if (e.contents === null) dirs.push(`${root}/${e.path}`);
      else files.push({ path: `${root}/${e.path}`, contents: e.contents });
    }
  };
  add("c", o.c);
  const mounts = ["mount c c"];
  if (o.a !== undefined) {
    dirs.push("a/");
    add("a", o.a);
    mounts.push("mount a a -t floppy");
  }
  images.forEach((img, i) => {
    const bytes = img.bytes ?? new Uint8Array(fs.readFileSync(img.file));
    const name = `img/disk${i}.img`;
    files.push({ path: name, contents: new Uint8Array(bytes) });
    mounts.push(`imgmount ${(img.drive ?? "A").replace(":", "")} ${name} -t ${img.type ?? "floppy"}${img.options ? " " + img.options : ""}`);
  });

  const conf = dosboxConf(o, mounts);
  const init = [{ dosboxConf: conf, jsdosConf: { version: "8" } }, zip(dirs.map((d) => ({ path: d }))), ...files];
  const e = emulators();
  const ci = await (o.emulator === "dosbox-x" ? e.dosboxXNode(init) : e.dosboxNode(init));
  guardFrameLines(ci);
  const name = o.name ?? (t ? `${fileTag}-${t.fullName ?? t.name}` : `${fileTag}-dos`);
  const dos = new Dos(ci, o, safeName(name), conf);
  if (t) {
    t.after(async () => {
      const passed = t.passed === true;
      if (!passed) await dos.saveScreen(path.join(e2eOut, `${dos.name}.png`)).catch(() => {});
      // A close while the program sits in the BIOS's timed wait (INT 15h
      // AH=86h) never returns: the emulator runs that wait forever and blocks
      // this whole process.  So only a machine whose commands have all ended is
      // closed; any other is paused, and run.sh ends the process when its tests
      // are done.
      if (passed && (await dos.ended())) return dos.close();
      dos.pause();
    });
  }
  return dos;
}

export class Dos {
  constructor(ci, options, name, conf) {
    this.ci = ci;
    this.options = options;
    this.emulator = options.emulator;
    this.machine = options.machine;
    this.name = name;
    this.conf = conf;
    this.stdout = "";
    this.keyDelay = options.keyDelay ?? 30;
    this.closed = false;
    // The calibration run itself cannot decode its screen.
    this.decodes = !options.calibration;
    ci.events().onStdout((s) => (this.stdout += s));
  }

  onStdout(fn) {
    this.ci.events().onStdout(fn);
  }

  // ---- keyboard ----

  async keyDown(name) {
    this.ci.sendKeyEvent(keyCode(name), true);
    await sleep(this.keyDelay);
  }

  async keyUp(name) {
    this.ci.sendKeyEvent(keyCode(name), false);
    await sleep(this.keyDelay);
  }

  async key(name) {
    await this.keyDown(name);
    await this.keyUp(name);
  }

  async keys(...names) {
    for (const n of names.flat()) await this.key(n);
  }

  /** Holds every key but the last while pressing the last: combo("LShift", "F3"). */
  async combo(...names) {
    const held = names.slice(0, -1);
    for (const n of held) await this.keyDown(n);
    await this.key(names[names.length - 1]);
    for (const n of held.reverse()) await this.keyUp(n);
  }

  async type(text) {
    for (const { key, shift } of strokes(text)) {
      if (shift) await this.combo("LShift", key);
      else await this.key(key);
    }
  }

  // ---- mouse ----

  /**
   * Puts the pointer on pixel (x, y) of the shot.  The emulator hands the
   * driver a fraction f of the screen: in text mode the driver takes f × 640
   * (columns × 8) and f × 200, in graphics modes f × its largest coordinate
   * (639, 199 in mode 13h).  The fraction chosen lands on driver coordinate
   * x × range / width either way; range is the driver's [width, height],
   * by default 640 × 200, or the shot's height when that is 480 or more.
   */
  async mouseMove(x, y, { range } = {}) {
    const w = this.ci.width() || 640, h = this.ci.height() || 400;
    const [rx, ry] = range ?? [640, h >= 480 ? h : 200];
    const frac = (p, size, r) => {
      const d = Math.min(r - 1, Math.max(0, Math.floor((p * r) / size)));
      return d === r - 1 ? 1 : (d / (r - 1) + (d + 1) / r) / 2;
    };
    return this.mouseMoveTo(frac(x, w, rx), frac(y, h, ry));
  }

  /** Pointer at a fraction (0..1) of the screen's width and height. */
  async mouseMoveTo(fx, fy) {
    this.ci.sendMouseMotion(fx, fy);
    await sleep(this.keyDelay);
  }

  /** Pointer moved by (dx, dy) relative (mickey-like) units. */
  async mouseMoveBy(dx, dy) {
    this.ci.sendMouseRelativeMotion(dx, dy);
    await sleep(this.keyDelay);
  }

  async mouseDown(button = 0) {
    this.ci.sendMouseButton(button, true);
    await sleep(this.keyDelay);
  }

  async mouseUp(button = 0) {
    this.ci.sendMouseButton(button, false);
    await sleep(this.keyDelay);
  }

  async click(x, y, button = 0) {
    await this.mouseMove(x, y);
    await this.mouseDown(button);
    await this.mouseUp(button);
  }

  // ---- screen ----

  async shot() {
    const img = await this.ci.screenshot();
    const d = img.data;
    return { width: img.width, height: img.height, rgba: new Uint8Array(d.buffer, d.byteOffset, d.byteLength) };
  }

  /** The decoded text screen (throws when the screen is not the calibrated text mode). */
  async screen(shot) {
    const font = await fontFor(this.emulator, this.machine);
    return new TextScreen(shot ?? (await this.shot()), font);
  }

  /** Saves the current screen as PNG, and its text beside it when it decodes. */
  async saveScreen(file) {
    const shot = await this.shot();
    savePng(shot, file);
    if (!this.decodes) return file;
    try {
      const s = await this.screen(shot);
      fs.writeFileSync(file.replace(/\.png$/, "") + ".txt", s.toString() + "\n");
    } catch { /* a graphics screen */ }
    return file;
  }

  savePng(file) {
    return this.saveScreen(file);
  }

  // ---- waiting ----

  // Calls probe until it gives something other than undefined, for at most
  // timeout ms; then saves the screen and throws with what() and the screen.
  async #poll(probe, { timeout = DEFAULT_TIMEOUT, what }) {
    const end = Date.now() + timeout;
    let last;
    for (;;) {
      try {
        const v = await probe();
        if (v !== undefined) return v;
      } catch (err) {
        last = err;
      }
      if (Date.now() > end) break;
      await sleep(POLL_MS);
    }
    const file = path.join(e2eOut, `${this.name}-timeout.png`);
    let screenText = "";
    try {
      await this.saveScreen(file);
      screenText = this.decodes ? (await this.screen()).toString() : "(not decoded)";
    } catch (err) {
      screenText = `(no text screen: ${err.message})`;
    }
    const why = last ? `\nlast error: ${last.message}` : "";
    throw new Error(`timed out after ${timeout} ms waiting for ${what()}${why}\nscreen (${file}):\n${screenText}`);
  }

  /** Waits until text (string or RegExp) shows; see README for row/col. → TextScreen. */
  async waitText(text, { row, col, timeout } = {}) {
    const where = row === undefined ? "" : col === undefined ? ` in row ${row}` : ` at (${row},${col})`;
    return this.waitScreen((s) => {
      if (row !== undefined && col !== undefined) {
        const rest = s.row(row).slice(col);
        return text instanceof RegExp ? new RegExp("^(?:" + text.source + ")", text.flags.replace("g", "")).test(rest) : rest.startsWith(text);
      }
      return s.find(text, { row }) !== null;
    }, { timeout, what: `${text instanceof RegExp ? text : JSON.stringify(text)}${where}` });
  }

  /** Waits until pred(TextScreen) is true. → that TextScreen. */
  async waitScreen(pred, { timeout, what } = {}) {
    return this.#poll(async () => {
      const s = await this.screen();
      return (await pred(s)) ? s : undefined;
    }, { timeout, what: () => what ?? `screen: ${pred}` });
  }

  /** Waits until pred(shot) is true. → that shot. */
  async waitShot(pred, { timeout, what } = {}) {
    return this.#poll(async () => {
      const s = await this.shot();
      return (await pred(s)) ? s : undefined;
    }, { timeout, what: () => what ?? `shot: ${pred}` });
  }

  /**
   * Waits until the screen shows the expected picture (see comparePicture);
   * else saves actual and expected PNGs and throws with the first difference.
   */
  async expectPicture(expected, opts = {}) {
    const o = { emulator: this.emulator, machine: this.machine, ...opts };
    let result, shot;
    try {
      return await this.#poll(async () => {
        shot = await this.shot();
        result = comparePicture(shot, expected, o);
        return result.mismatches === 0 && result.total > 0 ? result : undefined;
      }, { timeout: o.timeout, what: () => "the expected picture" });
    } catch (err) {
      if (!shot) throw err;
      const base = path.join(e2eOut, this.name);
      savePng(shot, `${base}-actual.png`);
      savePng(renderPicture(expected, { ...o, width: shot.width, height: shot.height }), `${base}-expected.png`);
      const f = result?.first;
      const at = f ? ` first at (${f.x},${f.y}): expected ${hex(f.expected)}, shown ${hex(f.actual)}` : "";
      throw new Error(`picture differs: ${result?.mismatches} of ${result?.total} shot pixels;${at} (${base}-actual.png, -expected.png)`);
    }
  }

  // ---- files ----

  async tree() {
    return this.ci.fsTree();
  }

  // The emulator's path of a DOS path ("C:\\SUB\\X.TXT" → "c/SUB/X.TXT" with
  // the case the file has), found in the tree; null when it is not there.
  async #locate(dosPath) {
    const m = /^([A-Za-z]):\\?(.*)$/.exec(dosPath);
    if (!m) throw new Error(`${dosPath} has no drive letter`);
    const drive = m[1].toLowerCase();
    if (drive !== "c" && !(drive === "a" && this.options.a !== undefined)) {
      throw new Error(`drive ${drive.toUpperCase()}: is not a folder mount; read its image instead`);
    }
    let node = (await this.ci.fsTree()).nodes?.find((n) => n.name === drive);
    const parts = m[2].split(/[\\/]+/).filter(Boolean);
    const found = [drive];
    for (const p of parts) {
      node = node?.nodes?.find((n) => n.name.toUpperCase() === p.toUpperCase());
      if (!node) return null;
      found.push(node.name);
    }
    return node ? { path: found.join("/"), node } : null;
  }

  async exists(dosPath) {
    return (await this.#locate(dosPath)) !== null;
  }

  /** The file's bytes, or null when it does not exist. */
  async readFile(dosPath) {
    const f = await this.#locate(dosPath);
    if (!f) return null;
    if (f.node.nodes) throw new Error(`${dosPath} is a folder`);
    return this.#read(f.path);
  }

  // The emulator refuses a second read of a name while the first is under way,
  // so reads of one name at the same time share one.
  #reading = new Map();
  async #read(emuPath) {
    let p = this.#reading.get(emuPath);
    if (!p) {
      p = this.ci.fsReadFile(emuPath).finally(() => this.#reading.delete(emuPath));
      this.#reading.set(emuPath, p);
    }
    return new Uint8Array(await p);
  }

  /**
   * Waits until the file exists and its size held still over two looks (and,
   * with until, until(bytes) holds). → its bytes.
   */
  async waitFile(dosPath, { timeout, until } = {}) {
    let lastSize = -1;
    return this.#poll(async () => {
      const f = await this.#locate(dosPath);
      if (!f || f.node.nodes) return undefined;
      const size = f.node.size;
      const settled = size === lastSize;
      lastSize = size;
      if (!settled) return undefined;
      const bytes = await this.#read(f.path);
      return !until || until(bytes) ? bytes : undefined;
    }, { timeout, what: () => `file ${dosPath}${until ? " with the expected contents" : ""}` });
  }

  /** The exit code (0..255) of the `run` command, once it has ended. */
  async waitExit({ timeout } = {}) {
    if (this.options.run === undefined) throw new Error("waitExit needs the run option");
    const bytes = await this.waitFile(`C:\\${RC_FILE}`, {
      timeout, until: (b) => /^\d+\s*$/.test(Buffer.from(b).toString("latin1")),
    });
    return Number(Buffer.from(bytes).toString("latin1").trim());
  }

  /** Every file of a drive (a folder mount) as sorted DOS paths. */
  async files(drive = "C") {
    const d = drive.replace(/:.*$/, "").toUpperCase();
    const root = await this.#locate(`${d}:\\`);
    const out = [];
    const walk = (node, prefix) => {
      for (const n of node.nodes ?? []) {
        const p = `${prefix}\\${n.name}`;
        if (n.nodes) walk(n, p);
        else if (!(d === "C" && prefix === "C:" && n.name === RC_FILE)) out.push(p);
      }
    };
    if (root) walk(root.node, `${d}:`);
    return out.sort();
  }

  /** The current bytes of the image mounted i-th (images option). */
  async readImage(i = 0) {
    return this.#read(`img/disk${i}.img`);
  }

  /** Whether the run option's command and the harness's lines after it have ended. */
  async ended() {
    return this.options.run !== undefined && (await this.exists(`C:\\${RC_FILE}`).catch(() => false));
  }

  /** Stops the emulated machine where it is, for good. */
  pause() {
    if (this.closed) return;
    this.closed = true;
    this.ci.pause();
  }

  async close() {
    if (this.closed) return;
    this.closed = true;
    // Bounded in case exit() never settles; the timer must not outlive it, or
    // it keeps the test process alive.
    let timer;
    const giveUp = new Promise((r) => (timer = setTimeout(r, 10_000)));
    await Promise.race([this.ci.exit().catch(() => {}), giveUp]);
    clearTimeout(timer);
  }
}

// ---- font and palette, captured once per emulator and machine ----

const fonts = new Map();

/** The font and palette of a machine's text mode (cached in out/e2e/). */
export function fontFor(emulator = "dosbox", machine = "svga_s3") {
  const key = `${emulator}-${machine}`;
  if (!fonts.has(key)) {
    const p = loadFont(emulator, machine);
    p.catch(() => fonts.delete(key));
    fonts.set(key, p);
  }
  return fonts.get(key);
}

async function loadFont(emulator, machine) {
  const exe = testFile("FONTCAL.EXE");
  const version = require("emulators/package.json").version;
  const stamp = crypto.createHash("sha256").update(exe).update(`${version} ${emulator} ${machine} 2`).digest("hex");
  const file = path.join(e2eOut, `font-${emulator}-${machine}.json`);
  try {
    const j = JSON.parse(fs.readFileSync(file, "utf8"));
    if (j.stamp === stamp) return new Font(j);
  } catch { /* none yet, or unreadable: capture it */ }
  const font = await captureFont(emulator, machine, exe);
  fs.mkdirSync(e2eOut, { recursive: true });
  const tmp = `${file}.${process.pid}.tmp`;
  fs.writeFileSync(tmp, JSON.stringify({ stamp, ...font.toJSON() }));
  fs.renameSync(tmp, file);
  return font;
}

async function captureFont(emulator, machine, exe) {
  const dos = await startDos(null, { emulator, machine, c: { "FONTCAL.EXE": exe }, run: "FONTCAL.EXE", name: `fontcal-${emulator}-${machine}`, calibration: true });
  try {
    // Two equal shots in a row, so that no shot drawn while the screen was
    // being written is taken.
    let prev = null;
    const shot = await dos.waitShot((s) => {
      const same = prev && Buffer.compare(Buffer.from(prev.rgba), Buffer.from(s.rgba)) === 0;
      prev = isCalibrationShot(s) ? { rgba: new Uint8Array(s.rgba) } : null;
      return same && prev !== null;
    }, { timeout: 120_000, what: () => `the calibration screen on ${emulator} ${machine}` });
    return Font.fromCalibration(shot);
  } finally {
    await dos.close();
  }
}
