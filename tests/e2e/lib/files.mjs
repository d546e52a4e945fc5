// File sets for the emulator's drives: { "DIR\\NAME.EXT": bytes } maps or host
// folders, turned into entries with fresh Uint8Array contents.
import fs from "node:fs";
import path from "node:path";

// A fresh copy: a small Node Buffer is a view into an 8 KiB pool, and the
// emulator would take the whole pool.
function bytesOf(v, name) {
  if (typeof v === "string") return new Uint8Array(Buffer.from(v, "latin1"));
  if (v instanceof Uint8Array) return new Uint8Array(v);
  if (v instanceof ArrayBuffer) return new Uint8Array(v.slice(0));
  throw new Error(`contents of ${name} must be a Uint8Array, Buffer, ArrayBuffer or string`);
}

/**
 * [{ path, contents }] with "/" separators, for a map or a host folder.  A map
 * key ending in a separator (value ignored) is an empty folder: path ends "/".
 */
export function fileEntries(files) {
  if (!files) return [];
  if (typeof files === "string") return folderEntries(files);
  return Object.entries(files).map(([name, v]) => {
    const p = name.replace(/\\/g, "/").replace(/^\/+/, "");
    if (p.endsWith("/")) return { path: p, contents: null };
    return { path: p, contents: bytesOf(v, name) };
  });
}

function folderEntries(root) {
  if (!fs.statSync(root).isDirectory()) throw new Error(`${root} is not a folder`);
  const out = [];
  const walk = (rel) => {
    const names = fs.readdirSync(path.join(root, rel)).sort();
    if (rel && names.length === 0) out.push({ path: rel + "/", contents: null });
    for (const n of names) {
      const r = rel ? `${rel}/${n}` : n, full = path.join(root, r);
      if (fs.statSync(full).isDirectory()) walk(r);
      else out.push({ path: r, contents: new Uint8Array(fs.readFileSync(full)) });
    }
  };
  walk("");
  return out;
}
