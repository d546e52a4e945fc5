// Bytes from 80h are characters in every text the programs take: 82h is é in
// code page 437, A4h the lead byte of a two-byte Chinese name.  A whole
// installation into a directory typed with Alt and the keypad, then a QMB name
// typed the same way in the setup program: each file that names them names
// them whole.  DOSBox-X, on a FAT image: the WebAssembly DOSBox makes no
// directory with such a name ("Unable to make").
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { startDos, makeFloppy, floppyFiles, outDir } from "./lib/index.mjs";

const DISK = path.join(outDir, "disk");
const latin1 = (b) => Buffer.from(b).toString("latin1");
const at = (col, row) => ({ col: col - 1, row: row - 1 });  // the installer's 1-based places

/** Types a character by its code: Alt held while its digits go in on the keypad. */
async function altCode(dos, code) {
  await dos.keyDown("LAlt");
  for (const d of String(code)) await dos.key(`KP_${d}`);
  await dos.keyUp("LAlt");
}

test("installed into D:\\éTUDE with a QMB name ññW.QMB: KRX.BAT, KRX.CFG, the tool's fields and AUTOEXEC.BAT name them whole", async (t) => {
  const a = {};
  for (const n of fs.readdirSync(DISK)) if (!n.startsWith(".")) a[n] = new Uint8Array(fs.readFileSync(path.join(DISK, n)));
  const dos = await startDos(t, {
    emulator: "dosbox-x", a,
    images: [{ drive: "D", bytes: makeFloppy({ files: { "README.TXT": "target disk\r\n" } }) }],
    autoexec: ["set TEMP=", "a:"], run: "KRXINST !",
  });
  await dos.waitText("Input TARGET path : ", at(30, 12));
  await dos.type("D:\\");
  await altCode(dos, 130);
  await dos.type("TUDE\r");
  await dos.waitText("Input ET Chinese system *.15 font files path", at(18, 11));
  await dos.type("\r");
  await dos.waitText("Choose what you want to install:", at(25, 11));
  await dos.type("3");
  await dos.waitText("Do you want add KRX's path to C:\\AUTOEXEC.BAT (Y/N)?", at(14, 14));
  await dos.type("y");
  await dos.waitText("Install Completed !", at(31, 13));
  await dos.type(" ");

  // The setup program, started from the new directory, offers it as the temporary path.
  await dos.waitText("D:\\\x82TUDE ", { row: 16, col: 32 });
  for (let i = 1; i < 13; i++) await dos.key("Down");
  await dos.waitText("PIC#", { row: 17, col: 32 });
  await dos.key("Enter");
  await dos.waitScreen((s) => s.row(17).slice(32, 68).trim() === "", { what: "the QMB field cleared" });
  await altCode(dos, 164);
  await altCode(dos, 164);
  await dos.type("W.QMB\r");
  await dos.waitText("\xA4\xA4W.QMB ", { row: 17, col: 32 });
  await dos.key("F3");
  assert.equal(await dos.waitExit(), 0);

  const files = floppyFiles(await dos.readImage(0));
  const file = (name) => files[Object.keys(files).find((k) => k.toUpperCase() === `ÉTUDE/${name}`)];
  assert.equal(latin1(file("KRX.CFG")), "01010304000100374A4E 16 D:\\\x82TUDE \xA4\xA4W.QMB");
  assert.equal(latin1(file("KRX.BAT")),
    "@ECHO OFF\r\nkrxsc /fad /w1\r\nLH krx4g A M4 C G X16 H37 L4A W4E #D:\\\x82TUDE @\xA4\xA4W.QMB %1 %2 %3 %4\r\n");
  const field = "D:\\\x82TUDE\\KRXZ.DAT\0";
  assert.equal(latin1(file("KRX4G.COM").subarray(11298, 11298 + field.length)), field);
  assert.equal(latin1(await dos.readFile("C:\\AUTOEXEC.BAT")), "\r\nPATH D:\\\x82TUDE;%PATH%\r\n");
});
