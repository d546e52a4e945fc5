// How picshow shows a picture on each of the emulator's adapters: the mode it
// picks for the picture's depth and size, and the colours that mode shows.
// Shared by the headless `make run` and `make show`, which compare the screen
// with whatever logo the program carries (decoded by picpix).
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { outDir } from "./paths.mjs";
import { loadPix } from "./picture.mjs";

const PICPIX = path.join(outDir, "obj", "picshow", "tools", "picpix");

/** The picture a logo program's bytes carry, as loadPix gives it (plus its 8-bit palette). */
export function carriedPicture(exe) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "krx-pix-"));
  try {
    fs.writeFileSync(path.join(dir, "LOGO.EXE"), exe);
    execFileSync(PICPIX, [path.join(dir, "LOGO.EXE"), path.join(dir, "logo.pix")], { stdio: ["ignore", "ignore", "inherit"] });
    const pix = loadPix(path.join(dir, "logo.pix"));
    return { ...pix, rgb8: new Uint8Array(fs.readFileSync(path.join(dir, "logo.pix")).subarray(10, 778)) };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The EGA shows each 8-bit component rounded to one of its four levels.
const egaLevel = (v) => (v <= 0x33 ? 0 : v <= 0x77 ? 1 : v <= 0xbb ? 2 : 3);
const withPalette = (p, rgb6) => ({ ...p, palette: Uint8Array.from(rgb6) });
// Black and white: the mode's own colour 15 for a set bit (Hercules: its grey).
const mono = (p, lit = 63) => withPalette(p, [0, 0, 0, lit, lit, lit]);
const small = (p) => p.width <= 320 && p.height <= 200;

/**
 * What an adapter shows of a picture: null when picshow refuses it there,
 * else { picture, screenWidth, screenHeight } for comparePicture (the mode's
 * pixels; what lies beyond them is not shown).
 */
export function shownOn(machine, p) {
  const mode = (picture, screenWidth, screenHeight) => ({ picture, screenWidth, screenHeight });
  const vga = (superVga) => {
    if (p.depth === 1) return mode(mono(p), 640, 480);
    if (p.depth <= 4) return mode(p, 640, 480);
    return superVga && !small(p) ? mode(p, 640, 480) : mode(p, 320, 200);
  };
  switch (machine) {
    case "svga_s3": return vga(true);
    case "vgaonly": return vga(false);
    case "ega":
      if (p.depth === 1) return mode(mono(p), 640, 350);
      return p.depth <= 4 ? mode(withPalette(p, Array.from(p.rgb8.subarray(0, 48), (v) => egaLevel(v) * 21)), 640, 350) : null;
    case "cga": return p.depth === 1 ? mode(mono(p), 640, 200) : null;
    case "hercules": return p.depth === 1 ? mode(mono(p, 42), 720, 348) : null;
    default: throw new Error(`no rule for ${machine}`);
  }
}
