// Runs every tests/e2e/bench/*.bench.mjs and prints its figures, one a line.
// A bench module exports `default async function (b)` and uses:
//   await b.time({ machine, c, cmd })  emulated microseconds of `cmd` under TIMER.EXE
//                                      at cycles=fixed 20000 (c: files of C:)
//   await b.run({ machine, c, cmd })   runs cmd (which writes C:\TIMER.TXT itself,
//                                      like REFBLIT) and returns the number in it
//   b.print(label, value, unit)
import { readdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { startDos, testFile } from "../lib/index.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const CYCLES = "fixed 20000";

async function runForNumber({ machine = "svga_s3", c = {}, cmd }) {
  const dos = await startDos(null, {
    machine,
    cycles: CYCLES,
    c: { "TIMER.EXE": testFile("TIMER.EXE"), "REFBLIT.EXE": testFile("REFBLIT.EXE"), ...c },
    run: cmd,
  });
  try {
    await dos.waitExit({ timeout: 240000 });
    const t = await dos.readFile("C:\\TIMER.TXT");
    if (!t) throw new Error(`${cmd}: no TIMER.TXT`);
    return Number(new TextDecoder().decode(t).trim());
  } finally {
    await dos.close();
  }
}

const b = {
  time: (o) => runForNumber({ ...o, cmd: `TIMER.EXE ${o.cmd}` }),
  run: runForNumber,
  print: (label, value, unit = "") => console.log(`${label}: ${value}${unit ? " " + unit : ""}`),
};

// Pictures the user names are timed alone: PCX="A.PCX ..." by the menu's
// reader, PICTURES="A.EXE ..." by picshow.
const only = process.argv.slice(2);
if (process.env.PCX) only.push("cdmenu");
if (process.env.PICTURES) only.push("picshow");
const files = readdirSync(here).filter((f) => f.endsWith(".bench.mjs")).sort();
for (const f of files) {
  if (only.length && !only.some((o) => f.includes(o))) continue;
  const mod = await import(pathToFileURL(join(here, f)));
  await mod.default(b);
}
