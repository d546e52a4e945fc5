// Shots to and from PNG files.
import fs from "node:fs";
import path from "node:path";
import { PNG } from "pngjs";

/** Writes a shot ({ width, height, rgba }) as a PNG file, making its folder. */
export function savePng(shot, file) {
  const png = new PNG({ width: shot.width, height: shot.height });
  png.data = Buffer.from(shot.rgba.buffer, shot.rgba.byteOffset, shot.rgba.byteLength);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, PNG.sync.write(png));
  return file;
}

/** Reads a PNG file as a shot. */
export function loadPng(file) {
  const png = PNG.sync.read(fs.readFileSync(file));
  return { width: png.width, height: png.height, rgba: new Uint8Array(png.data) };
}
