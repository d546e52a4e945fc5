// Where things are: the repository, the build output and the tests' output.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const e2eDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
export const repoRoot = path.resolve(e2eDir, "../..");
export const outDir = path.join(repoRoot, "out");
/** Screenshots of failed tests, caches and scratch files. */
export const e2eOut = path.join(outDir, "e2e");

function built(dir, name) {
  const p = path.join(outDir, dir, name);
  if (!fs.existsSync(p)) throw new Error(`${p} is missing: build it first (make)`);
  return new Uint8Array(fs.readFileSync(p));
}

/** Bytes of a DOS program of the suite, out/bin/NAME. */
export const binFile = (name) => built("bin", name);
/** Bytes of a test-only DOS program, out/tests/NAME. */
export const testFile = (name) => built("tests", name);

/** A file name made from a test's name. */
export function safeName(name) {
  return String(name).replace(/[^A-Za-z0-9._-]+/g, "_").replace(/^_+|_+$/g, "").slice(0, 120) || "test";
}
