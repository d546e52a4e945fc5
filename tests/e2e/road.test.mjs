// The whole road: install from the floppy image into a directory of the user's
// choosing, change options in the setup program with keys and the mouse, save,
// and start the product with KRX.BAT.
import { test } from "node:test";
import assert from "node:assert/strict";
import { startDos } from "./lib/index.mjs";
import { install, roadOptions, setupScreen, isGraphics } from "./road/steps.mjs";

const TARGET = "C:\\PRODUCT";
const FIELDS = ["KRXZ.DAT", "QMB.OVL", "GLANCE.OVL", "ORBTUNE.OVL", "DRAWER.OVL", "Q6.OVL", "Q9.OVL"];

// The setup program moves its pointer by the driver's motion counts, which
// DOSBox-X reports as the host pointer moves: after the far corner and then the
// near one the pointer is at its home, and a move to (x, y) then puts its tip on
// pixel (x + 1, y + 1) of the 640x400 text screen.
async function clickCell(dos, col, row) {
  await dos.mouseMove(719, 399);
  await dos.mouseMove(0, 0);
  await dos.mouseMove(col * 8 + 3, row * 16 + 7);
  await dos.mouseDown(0);
  await dos.mouseUp(0);
}

test("install, set up, save and start the product", async (t) => {
  const dos = await startDos(t, roadOptions(TARGET, { emulator: "dosbox-x" }));
  await install(dos, { target: TARGET, autoexec: "y" });

  await setupScreen(dos);
  // With no KRX.CFG and no TEMP the temporary path is the installed directory.
  await dos.waitText(`${TARGET} `, { row: 16, col: 32 });
  await dos.keys("Down", "Enter");                 // option 2, Auto Lock: ON becomes OFF
  await dos.waitText(" OFF", { row: 6, col: 58 });
  await setupScreen(dos);                          // redrawn whole: clicks count again
  await clickCell(dos, 15, 7);                     // the bar moves to option 3 ...
  await dos.waitScreen((s) => s.cell(7, 15).bg === 4 && s.cell(6, 15).bg === 1);
  await clickCell(dos, 15, 7);                     // ... and a click on the bar is Enter
  await dos.waitText("V0", { row: 7, col: 59 });
  await dos.key("F3");

  // KRX.BAT shows the logo, then starts the resident tool with the switches.
  await dos.waitShot(isGraphics, { timeout: 60000 });
  assert.equal(await dos.waitExit({ timeout: 120000 }), 0);
  const bat = new TextDecoder().decode(await dos.readFile(`${TARGET}\\KRX.BAT`));
  const line3 = `LH krx4g V0M4 C G X16 H37 L4A W4E #${TARGET} @PIC# %1 %2 %3 %4`;
  assert.equal(bat, `@ECHO OFF\r\nkrxsc /fad /w1\r\n${line3}\r\n`);
  assert.equal(new TextDecoder().decode(await dos.readFile(`${TARGET}\\KRX.CFG`)),
    `01000004000100374A4E 16 ${TARGET} PIC#`);
  assert.equal(new TextDecoder().decode(await dos.readFile("C:\\AUTOEXEC.BAT")), `\r\nPATH ${TARGET};%PATH%\r\n`);

  // The stand-in resident tool got exactly those switches (the shell drops the
  // trailing blanks of the empty %1 to %4) and reads the installation's paths.
  const out = dos.stdout.replace(/\r/g, "");
  assert.match(out, /KRX4G\.COM stand-in, started with: V0M4 C G X16 H37 L4A W4E #C:\\PRODUCT @PIC#\n/);
  for (const f of FIELDS) assert.ok(out.includes(`: ${TARGET}\\${f}\n`), `field ${f}: ${out}`);

  // The logo program gave the screen back in text mode.
  const end = await dos.shot();
  assert.ok(!isGraphics(end), `text mode at the end (${end.width}x${end.height})`);
  (await dos.screen()).find("KRX4G.COM stand-in") ?? assert.fail("the stand-in's words are on the screen");
});
