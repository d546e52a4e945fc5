// picshow: drawing the title through the banks beside rep movsb through the
// same banks, one fade step, and the load image in front of the picture.
import fs from "node:fs";
import path from "node:path";
import { outDir, testFile, binFile } from "../lib/index.mjs";

export default async function (b) {
  const c = { "PICBENCH.EXE": testFile("PICBENCH.EXE") };
  for (const [machine, ref] of [["svga_s3", "VESA"], ["svga_et4000", "TSENG"]]) {
    const draw = await b.run({ machine, c, cmd: "PICBENCH.EXE /W0" });
    const movsb = await b.run({ machine, cmd: `REFBLIT.EXE ${ref}` });
    b.print(`picshow draws the 640x480 title (${machine})`, draw, "us");
    b.print(`  rep movsb of 307200 bytes through the same banks (${machine})`, movsb, "us");
    b.print(`  ratio drawing / rep movsb (${machine})`, (draw / movsb).toFixed(2));
  }
  const fade = await b.run({ machine: "svga_s3", c, cmd: "PICBENCH.EXE /W0 /FAD" });
  b.print("picshow one fade step, 256 colours (svga_s3)", (fade / 256).toFixed(0), "us");
  const exe = binFile("PICSHOW.EXE");
  const dataOffset = exe[0x49] | (exe[0x4a] << 8);
  b.print("picshow load image up to data_offset", `${dataOffset} bytes (${dataOffset.toString(16).toUpperCase()}h; aim 29A0h)`);
}
