// The emulator test library: everything a program's tests import.
export { startDos, Dos, fontFor, MACHINES } from "./emulator.mjs";
export { TextScreen, Font, cp437 } from "./textscreen.mjs";
export { comparePicture, renderPicture, dacToRgb, loadPix } from "./picture.mjs";
export { makeFloppy, floppyFree, floppyFiles } from "./floppy.mjs";
export { savePng, loadPng } from "./png.mjs";
export { keyCode, keyNames, strokes } from "./keys.mjs";
export { binFile, testFile, repoRoot, outDir, e2eOut } from "./paths.mjs";
export { zip } from "./zip.mjs";
