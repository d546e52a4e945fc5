// `make run-mkboot` without a display: mkboot from the CD in the headless
// emulator, with a copy of the blank floppy in A: and the suite's stand-ins for
// DOS's FORMAT, COMMAND.COM, HIMEM.SYS and MOUSE.COM on C:.  It answers the
// prompt with C, keeps a PNG of each screen under out/run-mkboot/, leaves the
// disk it made in out/bootdisk.img and lists it (KRX_RUN_OUT names another
// folder for both).
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { startDos, outDir } from "../lib/index.mjs";

const base = process.env.KRX_RUN_OUT ? path.resolve(process.env.KRX_RUN_OUT) : outDir;
const runDir = path.join(base, "run-mkboot"), disk = path.join(base, "bootdisk.img");
const shown = (p) => path.relative(process.cwd(), p) || ".";
fs.rmSync(runDir, { recursive: true, force: true });
fs.mkdirSync(runDir, { recursive: true });

// C: as a machine with DOS has it, with a batch that runs mkboot from the CD's
// root; the listing of A: after it makes DOSBox write its last sector out.
const c = {};
const kit = path.join(outDir, "mkboot-c");
for (const f of ["COMMAND.COM", "DOS/FORMAT.COM", "DOS/HIMEM.SYS", "DOS/MOUSE.COM"]) c[f] = fs.readFileSync(path.join(kit, f));
c["TRYBOOT.BAT"] = "@echo off\r\nd:\r\nMKBOOT\r\ndir a:\\ >NUL\r\n";

const dos = await startDos(null, {
  images: [
    { drive: "A", bytes: new Uint8Array(fs.readFileSync(path.join(outDir, "krxboot.img"))), type: "floppy" },
    { drive: "D", file: path.join(outDir, "krxcd.iso"), type: "iso" },
  ],
  c,
  autoexec: ["set PATH=Z:\\;C:\\DOS"],
  run: "call C:\\TRYBOOT.BAT",
});
const snap = async (name) => console.log(`screen: ${shown(await dos.savePng(path.join(runDir, `${name}.png`)))}`);

try {
  await dos.waitText("Drive A will be FORMAT!! press [C] to continue...", { timeout: 60000 });
  await snap("01-prompt");
  console.log("mkboot asks before it formats A:; answering C ...");
  await dos.type("c");
  await dos.waitExit({ timeout: 120000 });
  const end = await dos.waitText("--- END ---", { timeout: 30000 });
  await snap("02-end");
  console.log("\n" + end.toString().replace(/\s+$/, ""));
  fs.writeFileSync(disk, await dos.readImage(0));
  const mtools = (cmd, ...args) =>
    execFileSync(cmd, ["-i", disk, ...args], { env: { ...process.env, MTOOLS_SKIP_CHECK: "1" }, encoding: "latin1" });
  console.log(`\nThe disk mkboot made, ${shown(disk)}:`);
  console.log(mtools("mdir", "::").replace(/\s+$/, ""));
  for (const f of ["CONFIG.SYS", "AUTOEXEC.BAT"]) console.log(`\n${f}:\n` + mtools("mtype", `::/${f}`).replace(/\r/g, "").trimEnd());
} finally {
  await dos.close();
}
