// The menu's picture reader against the physical limit: ShowPcx beside the
// 64,000-byte rep movsb into A000h, for two pictures.  The fixed one is a
// flat-colour title kept in the tree (long runs, 9,744 coded bytes), so its
// figure moves only when the reader does; the CD's own title is drawn by
// mktitles.mjs and changes with the art.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { outDir, testFile } from "../lib/index.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));

export default async function (b) {
  const ref = await b.run({ machine: "svga_s3", cmd: "REFBLIT.EXE" });
  const pictures = [
    ["the fixed flat-colour title", path.join(here, "fixtures", "FLATTITL.PCX")],
    ["the CD's title picture", path.join(outDir, "cd", "TITLE", "TITLE.PCX")],
  ];
  for (const [what, file] of pictures) {
    const pcx = await b.run({
      machine: "svga_s3",
      c: { "PCXBENCH.EXE": testFile("PCXBENCH.EXE"), "TITLE.PCX": new Uint8Array(fs.readFileSync(file)) },
      cmd: "PCXBENCH.EXE TITLE.PCX",
    });
    b.print(`cdmenu ShowPcx of ${what} (svga_s3)`, pcx, "us");
    b.print(`cdmenu ShowPcx of ${what} / rep movsb reference`, (pcx / ref).toFixed(2));
  }
}
