// `make show PICTURE=FILE [COLORS=256|16|2]`: the picture put into the logo
// program by picembed, run in the headless emulator on each display adapter
// it offers, each screen saved under out/show/ (KRX_SHOW_OUT names another
// folder) with a contact sheet of them all, labelled with the adapters' names.
// Where the program refuses the picture, its own message is the label.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { startDos, outDir, savePng, comparePicture } from "../lib/index.mjs";
import { carriedPicture, shownOn } from "../lib/shown.mjs";

export const ADAPTERS = ["svga_s3", "vgaonly", "ega", "cga", "hercules"];
const FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

const [picture, colors = "256"] = process.argv.slice(2);
const into = process.env.KRX_SHOW_OUT ? path.resolve(process.env.KRX_SHOW_OUT) : path.join(outDir, "show");
const shown = (p) => path.relative(process.cwd(), p) || ".";
fs.mkdirSync(into, { recursive: true });

// picembed says what is wrong with a picture it cannot take, in one line;
// the last run's screens stay until there is a logo to show.
const made = path.join(into, "KRXSC.EXE.new"), exe = path.join(into, "KRXSC.EXE");
try {
  execFileSync(path.join(outDir, "tools", "picembed"), ["--colors", colors, picture, made], { stdio: "inherit" });
} catch {
  process.exit(1);
}
for (const f of fs.readdirSync(into)) if (/\.(png|txt)$/.test(f)) fs.rmSync(path.join(into, f));
fs.renameSync(made, exe);
const bytes = new Uint8Array(fs.readFileSync(exe));
const carried = carriedPicture(bytes);
console.log(`${shown(exe)}: ${carried.width}x${carried.height}, ${2 ** carried.depth} colours`);

// The program's last words before it ended (the harness's exit-code probe aside).
const lastLine = (stdout) => stdout.split(/\r?\n/).map((l) => l.trim()).filter((l) => l && !/^\d+$/.test(l)).pop() ?? "";

// One adapter: the screen once it is the picture as that adapter shows it, or
// once the program has ended (refused).  → { file, label, ok }.
async function showOn(machine) {
  const want = shownOn(machine, carried);
  const dos = await startDos(null, { machine, c: { "KRXSC.EXE": bytes }, run: "KRXSC.EXE", name: `show-${machine}` });
  const file = path.join(into, `${machine}.png`);
  try {
    const same = (s) => {
      if (!want) return false;
      const { mismatches, total } = comparePicture(s, want.picture, { machine, ...want });
      return total > 0 && mismatches === 0;
    };
    let ended = false;
    const shot = await dos.waitShot(async (s) => same(s) || (ended = await dos.ended()), {
      timeout: 60000, what: () => `${machine}: the picture, or the program's end`,
    });
    if (!ended) {
      savePng(shot, file);
      await dos.key("Enter");
      await dos.waitExit({ timeout: 30000 });
      return { file, label: `${machine}: ${want.screenWidth}x${want.screenHeight}`, ok: true };
    }
    const said = lastLine(dos.stdout);
    // The frame catches up with the text a moment after the program ends.
    if (said) await dos.waitText(said, { timeout: 10000 }).catch(() => {});
    await dos.saveScreen(file);
    // A refusal where the adapter has a mode for the picture would be a fault.
    return { file, label: `${machine}: ${said}`, ok: !want };
  } catch (err) {
    await dos.saveScreen(file).catch(() => {});
    console.error(err.message.split("\n")[0]);
    return { file, label: `${machine}: not the picture`, ok: false };
  } finally {
    if (await dos.ended()) await dos.close();
    else dos.pause();
  }
}

const results = [];
for (const machine of ADAPTERS) {
  const r = await showOn(machine);
  console.log(`${r.label.padEnd(40)} ${shown(r.file)}${r.ok ? "" : "  (not as expected)"}`);
  results.push(r);
}
const sheet = path.join(into, "sheet.png");
const font = fs.existsSync(FONT) ? ["-font", FONT] : [];
execFileSync("montage", [...font, "-pointsize", "18", "-background", "#202020", "-fill", "white",
  ...results.flatMap((r) => ["-label", r.label, r.file]),
  "-tile", "3x", "-geometry", "640x480>+8+8", sheet]);
console.log(`contact sheet: ${shown(sheet)}`);
process.exit(results.every((r) => r.ok) ? 0 : 1);
