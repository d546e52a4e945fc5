// FAT12 floppy images made with mtools (Debian mtools), for tests that need a
// real disk: one that fills up, or one with a boot sector.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileEntries } from "./files.mjs";

const run = (cmd, args) => execFileSync(cmd, args, { env: { ...process.env, MTOOLS_SKIP_CHECK: "1" }, encoding: "latin1" });

/** Free bytes of the image's root drive, as mtools counts them. */
export function floppyFree(image) {
  const out = run("mdir", ["-i", image, "::"]);
  const m = /([\d ,.]+) bytes free/.exec(out);
  if (!m) throw new Error(`mdir gave no free size:\n${out}`);
  return Number(m[1].replace(/[^\d]/g, ""));
}

/**
 * A floppy image's bytes.  files: as startDos's `c` (names are taken as 8.3,
 * upper case); size: KiB (160 180 320 360 720 1200 1440 2880); label: volume
 * label; free: leave at most this many bytes free (a FILLER.DAT takes the rest);
 * readOnly: paths of files to mark read-only ("DIR/NAME.EXT").
 */
export function makeFloppy({ files = {}, size = 1440, label, free, readOnly = [] } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "krx-floppy-"));
  try {
    const image = path.join(dir, "disk.img");
    run("mformat", ["-C", "-f", String(size), "-i", image, ...(label ? ["-v", label] : []), "::"]);
    const host = path.join(dir, "f");
    for (const { path: p, contents } of fileEntries(files)) {
      const dosPath = p.toUpperCase();
      const parts = dosPath.replace(/\/$/, "").split("/");
      for (let i = 1; i < parts.length + (p.endsWith("/") ? 1 : 0); i++) {
        const d = "::/" + parts.slice(0, i).join("/");
        try { run("mmd", ["-D", "s", "-i", image, d]); } catch { /* already there */ }
      }
      if (p.endsWith("/")) continue;
      fs.writeFileSync(host, contents);
      run("mcopy", ["-o", "-i", image, host, "::/" + dosPath]);
    }
    for (const p of readOnly) run("mattrib", ["-i", image, "+r", "::/" + p.replace(/\\/g, "/").toUpperCase()]);
    if (free !== undefined) {
      const room = floppyFree(image) - free;
      if (room > 0) {
        fs.writeFileSync(host, Buffer.alloc(room));
        run("mcopy", ["-o", "-i", image, host, "::/FILLER.DAT"]);
      }
    }
    return new Uint8Array(fs.readFileSync(image));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

/** Every file on a floppy image: { "DIR/NAME.EXT": Uint8Array }. */
export function floppyFiles(imageBytes) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "krx-floppy-"));
  try {
    const image = path.join(dir, "disk.img"), into = path.join(dir, "f");
    fs.writeFileSync(image, imageBytes);
    fs.mkdirSync(into);
    const list = run("mdir", ["-i", image, "-/", "-b", "::"]).split(/\r?\n/).filter(Boolean);
    if (list.length) run("mcopy", ["-s", "-n", "-i", image, "::/*", into]);
    const out = {};
    const walk = (rel) => {
      for (const n of fs.readdirSync(path.join(into, rel)).sort()) {
        const r = rel ? `${rel}/${n}` : n;
        if (fs.statSync(path.join(into, r)).isDirectory()) walk(r);
        else out[r] = new Uint8Array(fs.readFileSync(path.join(into, r)));
      }
    };
    walk("");
    return out;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
