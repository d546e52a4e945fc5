// `make run` without a display: the default installation in the headless
// emulator, a PNG of every screen under out/run/, and what the product printed.
import fs from "node:fs";
import path from "node:path";
import { startDos, outDir, savePng } from "../lib/index.mjs";
import { install, roadOptions, setupScreen, isGraphics } from "./steps.mjs";

const runDir = path.join(outDir, "run");
fs.rmSync(runDir, { recursive: true, force: true });
fs.mkdirSync(runDir, { recursive: true });
const saved = [];
const dos = await startDos(null, roadOptions("C:\\KRX"));
const snap = async (name) => {
  const file = path.join(runDir, `${name}.png`);
  await dos.savePng(file);
  saved.push(file);
  console.log(`screen: ${path.relative(process.cwd(), file)}`);
};

try {
  console.log("installing from A: with the default answers ...");
  await install(dos, { onScreen: snap });
  await setupScreen(dos);
  await snap("06-setup");
  console.log("setup: F3 saves KRX.CFG and KRX.BAT; then KRX.BAT starts the product");
  await dos.key("F3");
  // The logo: fading in, shown for a second, fading out.
  const logo = await dos.waitShot(isGraphics, { timeout: 60000 });
  await new Promise((r) => setTimeout(r, 1500));
  const now = await dos.shot();
  savePng(isGraphics(now) ? now : logo, path.join(runDir, "07-logo.png"));
  console.log(`screen: ${path.relative(process.cwd(), path.join(runDir, "07-logo.png"))}`);
  const rc = await dos.waitExit({ timeout: 120000 });
  await snap("08-product");
  const bat = new TextDecoder().decode(await dos.readFile("C:\\KRX\\KRX.BAT"));
  console.log("\nC:\\KRX\\KRX.BAT:\n" + bat.replace(/\r/g, ""));
  const product = dos.stdout.slice(dos.stdout.indexOf("KRX4G.COM stand-in"));
  console.log("The stand-in resident tool printed:\n" + product.replace(/\r/g, "").split("\n")
    .filter((l) => l && !/^\d+$/.test(l)).join("\n"));  // not the harness's exit-code probe
  console.log(`\nexit code ${rc}; ${saved.length + 1} screens in ${path.relative(process.cwd(), runDir)}/`);
} finally {
  await dos.close();
}
