// The menu's picture reader against the physical limit: ShowPcx of the title
// picture beside the 64,000-byte rep movsb into A000h.
import fs from "node:fs";
import path from "node:path";
import { outDir, testFile } from "../lib/index.mjs";

export default async function (b) {
  const title = new Uint8Array(fs.readFileSync(path.join(outDir, "cd", "TITLE", "TITLE.PCX")));
  const ref = await b.run({ machine: "svga_s3", cmd: "REFBLIT.EXE" });
  const pcx = await b.run({
    machine: "svga_s3",
    c: { "PCXBENCH.EXE": testFile("PCXBENCH.EXE"), "TITLE.PCX": title },
    cmd: "PCXBENCH.EXE TITLE.PCX",
  });
  b.print("cdmenu ShowPcx of the title picture (svga_s3)", pcx, "us");
  b.print("cdmenu ShowPcx / rep movsb reference", (pcx / ref).toFixed(2));
}
