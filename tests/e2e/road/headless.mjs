// `make run` without a display: the default installation in the headless
// emulator, a PNG of every screen under out/run/, what the product printed, and
// the emulator's C: left in out/c/ (KRX_RUN_OUT names another folder for both;
// KRX_RUN_DISK another floppy image than out/krxdisk.img).
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { startDos, outDir, savePng, comparePicture } from "../lib/index.mjs";
import { carriedPicture, shownOn } from "../lib/shown.mjs";
import { DISK_IMAGE, install, roadOptions, setupScreen } from "./steps.mjs";

const base = process.env.KRX_RUN_OUT ? path.resolve(process.env.KRX_RUN_OUT) : outDir;
const runDir = path.join(base, "run"), cDir = path.join(base, "c");
const shown = (p) => path.relative(process.cwd(), p) || ".";
fs.rmSync(runDir, { recursive: true, force: true });
fs.mkdirSync(runDir, { recursive: true });
const disk = process.env.KRX_RUN_DISK ? path.resolve(process.env.KRX_RUN_DISK) : DISK_IMAGE;
// The logo the installed KRX.BAT shows is the one on the disk, the delivered
// one or the user's own (README: "Your own logo on the disk").
const logoExe = execFileSync("mtype", ["-i", disk, "::/KRXSC.EXE"], { env: { ...process.env, MTOOLS_SKIP_CHECK: "1" } });
const logoShown = shownOn("svga_s3", carriedPicture(logoExe));
let saved = 0;
const dos = await startDos(null, roadOptions("C:\\KRX", {
  images: [{ drive: "A", bytes: new Uint8Array(fs.readFileSync(disk)), type: "floppy" }],
}));
const said = (file) => {
  saved++;
  console.log(`screen: ${shown(file)}`);
};
const snap = async (name) => said(await dos.savePng(path.join(runDir, `${name}.png`)));

// What the installation left on the emulator's C: (not the batch file that
// drives this run), as a host folder.
async function copyDriveC(into) {
  fs.rmSync(into, { recursive: true, force: true });
  fs.mkdirSync(into, { recursive: true });
  const harness = ["ROAD.BAT", "E2E_RC.TXT"];
  const walk = async (node, dosDir, hostDir) => {
    for (const n of node.nodes ?? []) {
      const host = path.join(hostDir, n.name);
      if (n.nodes) {
        fs.mkdirSync(host);
        await walk(n, `${dosDir}${n.name}\\`, host);
      } else if (!(dosDir === "C:\\" && harness.includes(n.name.toUpperCase()))) {
        fs.writeFileSync(host, await dos.readFile(dosDir + n.name));
      }
    }
  };
  await walk((await dos.tree()).nodes.find((n) => n.name === "c"), "C:\\", into);
}

try {
  console.log("installing from A: with the default answers ...");
  await install(dos, { onScreen: snap });
  await setupScreen(dos);
  await snap("06-setup");
  console.log("setup: F3 saves KRX.CFG and KRX.BAT; then KRX.BAT starts the product");
  await dos.key("F3");
  // The logo fades in, stays a second and fades out: the shot that shows the
  // whole picture in its own colours.
  const logo = await dos.waitShot((s) => {
    const { mismatches, total } = comparePicture(s, logoShown.picture, logoShown);
    return mismatches === 0 && total > 0;
  }, { timeout: 60000, what: () => `the logo of ${shown(disk)}'s KRXSC.EXE, faded in` });
  said(savePng(logo, path.join(runDir, "07-logo.png")));
  const rc = await dos.waitExit({ timeout: 120000 });
  // Back in text mode, the stand-in's report down to its last field.
  await dos.waitText("Q9 overlay: ", { timeout: 30000 });
  await snap("08-product");
  const bat = new TextDecoder().decode(await dos.readFile("C:\\KRX\\KRX.BAT"));
  console.log("\nC:\\KRX\\KRX.BAT:\n" + bat.replace(/\r/g, ""));
  const product = dos.stdout.slice(dos.stdout.indexOf("KRX4G.COM stand-in"));
  console.log("The stand-in resident tool printed:\n" + product.replace(/\r/g, "").split("\n")
    .filter((l) => l && !/^\d+$/.test(l)).join("\n"));  // not the harness's exit-code probe
  await copyDriveC(cDir);
  console.log(`\nexit code ${rc}; ${saved} screens in ${shown(runDir)}/; the emulator's C: is in ${shown(cDir)}/`);
} finally {
  await dos.close();
}
