// The menu's picture reader against the physical limit: ShowPcx beside rep
// movsb of the bytes it puts on the mode 13h screen (REFBLIT), medians of
// five runs.  The pictures: a flat-colour title kept in the tree (long runs,
// so its figure moves only when the reader does), the CD's seven, and a
// photo-like picture and noise made by mkpcx here, and the photo-like one as
// ImageMagick writes it; with PCX="A.PCX ..." those files instead.
import fs from "node:fs";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { outDir, testFile } from "../lib/index.mjs";
import { bmp, tool, median, workDir } from "./pictures.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const RUNS = 5;

function pictures() {
  if (process.env.PCX) return process.env.PCX.split(/\s+/).filter(Boolean).map((f) => [path.basename(f), f]);
  const cd = path.join(outDir, "cd", "TITLE");
  const list = [["the fixed flat-colour title", path.join(here, "fixtures", "FLATTITL.PCX")]];
  for (const f of fs.readdirSync(cd).sort()) list.push([`the CD's ${f}`, path.join(cd, f)]);
  for (const kind of ["photo", "noise"]) {
    const out = path.join(workDir, `${kind}.pcx`);
    tool("mkpcx", bmp(kind, 320, 200), out);
    list.push([`mkpcx's ${kind === "photo" ? "photo-like picture" : "noise"}`, out]);
  }
  const im = path.join(workDir, "photo-im.pcx");
  execFileSync("convert", [bmp("photo", 320, 200), "-colors", "256", "-type", "Palette", `PCX:${im}`]);
  list.push(["ImageMagick's photo-like picture", im]);
  return list;
}

// The screen bytes a PCX file covers: its rows (at most 200) of its line
// length (at most 320).
function shownBytes(file) {
  const f = fs.readFileSync(file);
  if (f.length < 128) return 64000;
  const rows = ((f.readInt16LE(10) - f.readInt16LE(6) + 1) & 0xffff) || 0;
  const bytes = f.readInt16LE(66);
  return Math.max(1, Math.min(rows, 200) * Math.max(0, Math.min(bytes, 320)));
}

export default async function (b) {
  const refs = new Map();
  for (const [name, file] of pictures()) {
    const bytes = shownBytes(file);
    if (!refs.has(bytes)) {
      const t = [];
      for (let i = 0; i < RUNS; ++i) t.push(await b.run({ machine: "svga_s3", cmd: `REFBLIT.EXE ${bytes}` }));
      refs.set(bytes, median(t));
    }
    const t = [];
    for (let i = 0; i < RUNS; ++i)
      t.push(
        await b.run({
          machine: "svga_s3",
          c: { "PCXBENCH.EXE": testFile("PCXBENCH.EXE"), "TITLE.PCX": new Uint8Array(fs.readFileSync(file)) },
          cmd: "PCXBENCH.EXE TITLE.PCX",
        }),
      );
    b.print(`cdmenu ShowPcx of ${name} / rep movsb reference`, (median(t) / refs.get(bytes)).toFixed(2));
  }
}
