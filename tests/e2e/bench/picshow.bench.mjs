// picshow: drawing the title through the banks beside rep movsb through the
// same banks, one fade step, the load image in front of the picture, and the
// stack left unused.
import { startDos, testFile, binFile } from "../lib/index.mjs";

// Runs the benchmark build; its timing and its untouched stack bytes.
async function picbench(machine, tail) {
  const dos = await startDos(null, {
    machine,
    cycles: "fixed 20000",
    c: { "PICBENCH.EXE": testFile("PICBENCH.EXE") },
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

export default async function (b) {
  let free = 512;
  for (const [machine, ref] of [["svga_s3", "VESA"], ["svga_et4000", "TSENG"]]) {
    const draw = await picbench(machine, "/W0");
    const movsb = await b.run({ machine, cmd: `REFBLIT.EXE ${ref}` });
    b.print(`picshow draws the 640x480 title (${machine})`, draw.us, "us");
    b.print(`  rep movsb of 307200 bytes through the same banks (${machine})`, movsb, "us");
    b.print(`  ratio drawing / rep movsb (${machine})`, (draw.us / movsb).toFixed(2));
    free = Math.min(free, draw.free);
  }
  const fade = await picbench("svga_s3", "/W0 /FAD");
  b.print("picshow one fade step, 256 colours (svga_s3)", (fade.us / 256).toFixed(0), "us");
  free = Math.min(free, fade.free, (await picbench("svga_s3", "/W1 /FAD")).free);
  b.print("picshow stack never touched (of 512 bytes, emulator's BIOS)", free, "bytes");
  const exe = binFile("PICSHOW.EXE");
  const dataOffset = exe[0x49] | (exe[0x4a] << 8);
  b.print("picshow load image up to data_offset", `${dataOffset} bytes (${dataOffset.toString(16).toUpperCase()}h; aim 29A0h)`);
}
