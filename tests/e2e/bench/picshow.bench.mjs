// picshow: drawing each kind of picture beside rep movsb of the bytes it puts
// on the screen through the same banks (REFBLIT), on three machines; one fade
// step, the load image in front of the picture, and the stack left unused.
// The pictures: the delivered title, and a photo-like picture, noise (which
// picembed stores uncoded) and one flat colour, made by picembed here; with
// PICTURES="A.EXE ..." (programs made by picembed) those instead.  Each
// figure is the median of five runs.
import fs from "node:fs";
import path from "node:path";
import { startDos, testFile, binFile } from "../lib/index.mjs";
import { bmp, tool, rebase, picshowSize, median, workDir } from "./pictures.mjs";

const RUNS = 5;
const machines = [
  ["svga_s3", "VESA"],
  ["svga_et4000", "TSENG"],
  ["vgaonly", ""],
];

// Runs the benchmark build with a picture; its timing and its untouched stack bytes.
async function picbench(machine, exe, tail) {
  const dos = await startDos(null, {
    machine,
    cycles: "fixed 20000",
    c: { "PICBENCH.EXE": exe },
    run: `PICBENCH.EXE ${tail}`,
  });
  try {
    await dos.waitExit({ timeout: 240000 });
    const num = async (f) => Number(new TextDecoder().decode(await dos.readFile(f)).trim());
    return { us: await num("C:\\TIMER.TXT"), free: await num("C:\\STACK.TXT") };
  } finally {
    await dos.close();
  }
}

// The bytes the drawing puts on the screen, and the reference's mode: a
// 256-colour picture larger than 320x200 goes to the 640x480 super-VGA mode
// where there is one, else to mode 13h (cut at 320x200).
function shown(program, machine, ref) {
  const { width, height, depth } = picshowSize(program);
  if (depth !== 8) return null;
  const big = (width > 320 || height > 200) && ref;
  const bytes = big ? Math.min(width, 640) * Math.min(height, 480) : Math.min(width, 320) * Math.min(height, 200);
  return { bytes, ref: big ? ref : "" };
}

function pictures() {
  if (process.env.PICTURES) {
    return process.env.PICTURES.split(/\s+/).filter(Boolean).map((f) => [path.basename(f), fs.readFileSync(f)]);
  }
  const made = (kind) => {
    const exe = path.join(workDir, `${kind}.exe`);
    tool("picembed", bmp(kind, 640, 480), exe);
    return [`a ${kind === "photo" ? "photo-like picture" : kind === "noise" ? "noise picture (stored uncoded)" : "flat-colour picture"}`, fs.readFileSync(exe)];
  };
  return [["the delivered title", Buffer.from(binFile("PICSHOW.EXE"))], made("photo"), made("noise"), made("flat")];
}

export default async function (b) {
  const bare = Buffer.from(testFile("PICBENCHBARE.EXE"));
  const refs = new Map();
  const reference = async (machine, ref, bytes) => {
    const key = `${machine} ${ref} ${bytes}`;
    if (!refs.has(key)) {
      const t = [];
      for (let i = 0; i < RUNS; ++i) t.push(await b.run({ machine, cmd: `REFBLIT.EXE ${ref} ${bytes}` }));
      refs.set(key, median(t));
    }
    return refs.get(key);
  };
  let free = 512;
  for (const [name, program] of pictures()) {
    const exe = rebase(bare, program);
    for (const [machine, ref] of machines) {
      const s = shown(program, machine, ref);
      if (!s) {
        b.print(`picshow draws ${name} (${machine})`, "not timed: the reference is for 256-colour pictures");
        continue;
      }
      const t = [];
      for (let i = 0; i < RUNS; ++i) {
        const r = await picbench(machine, exe, "/W0");
        t.push(r.us);
        free = Math.min(free, r.free);
      }
      const movsb = await reference(machine, s.ref, s.bytes);
      b.print(`picshow draws ${name} (${machine}) / rep movsb reference`, (median(t) / movsb).toFixed(2));
    }
  }
  if (process.env.PICTURES) return;
  const title = testFile("PICBENCH.EXE");
  const fade = await picbench("svga_s3", title, "/W0 /FAD");
  b.print("picshow one fade step, 256 colours (svga_s3)", (fade.us / 256).toFixed(0), "us");
  free = Math.min(free, fade.free, (await picbench("svga_s3", title, "/W1 /FAD")).free);
  b.print("picshow stack never touched (of 512 bytes, emulator's BIOS)", free, "bytes");
  const exe = binFile("PICSHOW.EXE");
  const dataOffset = exe[0x49] | (exe[0x4a] << 8);
  b.print("picshow load image up to data_offset", `${dataOffset} bytes (${dataOffset.toString(16).toUpperCase()}h; aim 29A0h)`);
}
