// krxsetup: one full redraw (fsm and display) and one mouse event that moves the
// pointer to another cell; a mouse event must cost well under a display frame.
import { binFile, testFile } from "../lib/index.mjs";

export default async function (b) {
  const c = { "SETBENCH.EXE": testFile("SETBENCH.EXE"), "KRXSETUP.EXE": binFile("KRXSETUP.EXE") };
  b.print("krxsetup full redraw, fsm + display (svga_s3)", await b.run({ machine: "svga_s3", c, cmd: "SETBENCH.EXE REDRAW" }), "us");
  b.print("krxsetup mouse event, pointer moved (svga_s3)", await b.run({ machine: "svga_s3", c, cmd: "SETBENCH.EXE MOUSE" }), "us");
}
