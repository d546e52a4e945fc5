// The road of a typical installation, as a user walks it: the installer from the
// distribution floppy, the setup program it hands over to, then KRX.BAT.  Shared
// by the whole-road test and the headless `make run`.
import fs from "node:fs";
import path from "node:path";
import { outDir } from "../lib/index.mjs";

export const DISK_IMAGE = path.join(outDir, "krxdisk.img");

/** The batch the emulator runs: install from A:, then start the product. */
export function roadBatch(target) {
  return [
    "@echo off",
    "a:",
    "KRXINST",
    "c:",
    `cd ${target.slice(2)}`,
    "call KRX.BAT",
    "",
  ].join("\r\n");
}

/** Emulator options: the floppy image as A:, ROAD.BAT on an empty C:. */
export function roadOptions(target, extra = {}) {
  return {
    machine: "svga_s3",
    images: [{ drive: "A", bytes: new Uint8Array(fs.readFileSync(DISK_IMAGE)), type: "floppy" }],
    c: { "ROAD.BAT": roadBatch(target) },
    run: "CALL C:\\ROAD.BAT",
    ...extra,
  };
}

const at = (col, row) => ({ col: col - 1, row: row - 1 });  // the installer's 1-based places

/**
 * Answers the installer's screens: the target path (Enter for the default),
 * the font path (default), End in the operating-system menu, and the search
 * path question.  onScreen(name) is called on each screen as it shows;
 * systems() may answer the operating-system menu before End.
 */
export async function install(dos, { target = "", autoexec = "n", onScreen = async () => {}, systems = async () => {} } = {}) {
  await dos.waitText("Input TARGET path : ", at(30, 12), { timeout: 120000 });
  await onScreen("01-target");
  await dos.type(`${target}\r`);
  await dos.waitText("Input ET Chinese system *.15 font files path", at(18, 11), { timeout: 120000 });
  await onScreen("02-fonts");
  await dos.type("\r");
  await dos.waitText("Choose what you want to install:", at(25, 11));
  await onScreen("03-systems");
  await systems();
  await dos.type("3");
  await dos.waitText("Do you want add KRX's path to C:\\AUTOEXEC.BAT (Y/N)?", at(14, 14));
  await onScreen("04-search-path");
  await dos.type(autoexec);
  await dos.waitText("Install Completed !", at(31, 13));
  await onScreen("05-completed");
  await dos.type(" ");
}

/** Waits for the setup program's main screen with its values (the QMB name is shown last). */
export async function setupScreen(dos) {
  await dos.waitText("SETUP", { row: 3, col: 37, timeout: 60000 });
  return dos.waitText("PIC#", { row: 17, col: 32 });
}

/** Whether a shot is of a graphics mode (the text modes come out 640x400 or 720x400). */
export const isGraphics = (shot) => shot.height !== 400 && shot.height !== 350;
