// The physical limits that drawing is measured against.
export default async function (b) {
  const mode13 = await b.run({ machine: "svga_s3", cmd: "REFBLIT.EXE" });
  b.print("reference rep movsb 64000 bytes into A000h (svga_s3)", mode13, "us");
  const vesa = await b.run({ machine: "svga_s3", cmd: "REFBLIT.EXE VESA" });
  b.print("reference rep movsb 307200 bytes through VESA windows (svga_s3)", vesa, "us");
  const tseng = await b.run({ machine: "svga_et4000", cmd: "REFBLIT.EXE TSENG" });
  b.print("reference rep movsb 307200 bytes through Tseng banks (svga_et4000)", tseng, "us");
}
