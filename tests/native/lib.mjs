// The machine's own DOSBox (Debian's, what `make run` opens) as a test peer:
// runs a command in it without a window, C: a fresh host folder, and hands
// back DOSBox's log, the files on C:, the disk images and what KEYFEED
// (tests/dos/keyfeed) did.  DOSBox has no screen to read and no keys to send
// here, so KEYFEED drives the program from inside: it waits for a text on the
// screen, then puts a key into the BIOS buffer, step by step.
import { spawn } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { outDir, safeName } from "../e2e/lib/paths.mjs";

export const nativeOut = path.join(outDir, "native");

// BIOS key words (scan code high, character low) by name; a character stands
// for itself on a US keyboard.
const NAMED = {
  Enter: 0x1c0d, Esc: 0x011b, Space: 0x3920, Up: 0x4800, Down: 0x5000,
  F1: 0x3b00, F3: 0x3d00, F4: 0x3e00, F11: 0x8500,
};
const ROWS = ["1234567890-=", "qwertyuiop[]", "asdfghjkl;'", "zxcvbnm,./"];
const FIRST = [0x02, 0x10, 0x1e, 0x2c];
export function keyWord(name) {
  if (name in NAMED) return NAMED[name];
  const ch = name.length === 1 ? name.toLowerCase() : "";
  for (let r = 0; r < ROWS.length && ch; r++) {
    const i = ROWS[r].indexOf(ch);
    if (i >= 0) return ((FIRST[r] + i) << 8) | name.charCodeAt(0);
  }
  throw new Error(`no key word for ${name}`);
}
const hex = (v, n) => v.toString(16).toUpperCase().padStart(n, "0");

/** KEYFEED's steps: wait for a text (or for it to go), put keys, a key the keyboard intercept sees first, wait ticks or for a video mode. */
export const feed = {
  text: (t) => `t ${t}`,
  gone: (t) => `g ${t}`,
  keys: (...names) => names.map((n) => `k ${hex(keyWord(n), 4)}`),
  press: (name) => `c ${hex(keyWord(name) >> 8, 2)} ${hex(keyWord(name), 4)}`,
  ticks: (n) => `w ${n}`,
  mode: (m) => `m ${hex(m, 2)}`,
};

function putFiles(root, files) {
  for (const [name, bytes] of Object.entries(files)) {
    const p = path.join(root, ...name.split(/[\\/]/));
    fs.mkdirSync(path.dirname(p), { recursive: true });
    fs.writeFileSync(p, typeof bytes === "string" ? Buffer.from(bytes, "latin1") : bytes);
  }
}

/** A host file under dir by its DOS name, matched without regard to case; null when missing. */
function findCase(dir, dosPath) {
  let p = dir;
  for (const part of dosPath.split(/[\\/]/).filter(Boolean)) {
    const hit = fs.existsSync(p) && fs.readdirSync(p).find((n) => n.toUpperCase() === part.toUpperCase());
    if (!hit) return null;
    p = path.join(p, hit);
  }
  return p;
}

function parseFeed(text) {
  if (text === null) return null;
  const lines = text.split("\r\n");
  const [, done, of] = /^steps (\d+) of (\d+)$/.exec(lines[0]) ?? [];
  const at = [];
  let i = 1;
  for (; /^\d+ \w /.test(lines[i]); i++) at.push(Number(lines[i].split(" ")[2]));
  const rc = Number(/^rc (-?\d+)$/.exec(lines[i])?.[1]);
  const screen = lines.slice(i + 2).join("\n").trimEnd();
  return { done: Number(done), of: Number(of), at, rc, screen };
}

/**
 * Runs DOSBox on a conf of its own: C: is out/native/<name>/c (files from
 * `c`), each of `images` ({ drive, file or bytes, type }) is copied and
 * imgmounted,
 * then the `autoexec` lines, then `run` (under KEYFEED with `steps`), then
 * DOSBox ends.  `timeout` seconds bound it: a DOSBox that hangs is killed and
 * the result says so.
 */
let runs = 0;
export async function runNative(t, { c = {}, images = [], autoexec = [], steps = null, run, conf = [], timeout = 60 }) {
  const dir = path.join(nativeOut, `${String(++runs).padStart(2, "0")}-${safeName(t.name ?? "run").slice(0, 60)}`);
  fs.rmSync(dir, { recursive: true, force: true });
  const cdir = path.join(dir, "c");
  fs.mkdirSync(cdir, { recursive: true });
  putFiles(cdir, c);
  const mounts = images.map((img, i) => {
    const file = path.join(dir, `image${i}${img.file ? path.extname(img.file) : ".img"}`);
    if (img.file) fs.copyFileSync(img.file, file);
    else fs.writeFileSync(file, img.bytes);
    return { ...img, copy: file, line: `imgmount ${img.drive} "${file}" -t ${img.type ?? "floppy"}` };
  });
  let command = run;
  if (steps) {
    putFiles(cdir, { "FEED.KEY": steps.flat().join("\r\n") + "\r\n" });
    command = `C:\\KEYFEED.EXE C:\\FEED.KEY ${run}`;
  }
  const confFile = path.join(dir, "dosbox.conf");
  fs.writeFileSync(confFile, [
    "[sdl]", "output=surface", "[dosbox]", "machine=svga_s3", "memsize=16",
    "[cpu]", "cycles=max", "[mixer]", "nosound=true", ...conf,
    "[autoexec]", "@echo off", `mount c "${cdir}"`, ...mounts.map((m) => m.line), "c:",
    ...autoexec, command, "exit", "",
  ].join("\n"));
  // A HOME of its own: DOSBox writes its default conf there on a first start.
  const env = { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy", HOME: dir };
  const child = spawn("dosbox", ["-conf", confFile], { env, stdio: ["ignore", "pipe", "pipe"] });
  let log = "";
  child.stdout.on("data", (d) => (log += d.toString("latin1")));
  child.stderr.on("data", (d) => (log += d.toString("latin1")));
  let timedOut = false;
  const timer = setTimeout(() => ((timedOut = true), child.kill("SIGKILL")), timeout * 1000);
  const code = await new Promise((resolve, reject) => {
    child.on("error", reject);
    child.on("close", resolve);
  }).finally(() => clearTimeout(timer));
  fs.writeFileSync(path.join(dir, "dosbox.log"), log);
  const read = (p) => {
    const f = findCase(cdir, p.replace(/^C:/i, ""));
    return f && fs.statSync(f).isFile() ? fs.readFileSync(f) : null;
  };
  const feedOut = read("FEED.OUT");
  return {
    dir,
    code,
    timedOut,
    log,
    illegal: log.split("\n").filter((l) => /Illegal (read|write)/.test(l)),
    feed: parseFeed(feedOut && feedOut.toString("latin1")),
    read,
    text: (p) => read(p)?.toString("latin1") ?? null,
    image: (i) => new Uint8Array(fs.readFileSync(mounts[i].copy)),
  };
}

/** A failure message with what KEYFEED saw and the end of DOSBox's log. */
export function told(r) {
  const f = r.feed ? `steps ${r.feed.done} of ${r.feed.of}, last screen:\n${r.feed.screen}` : "no FEED.OUT";
  return `${r.timedOut ? "timed out; " : ""}${f}\nlog (${r.dir}/dosbox.log):\n${r.log.split("\n").slice(-12).join("\n")}`;
}
