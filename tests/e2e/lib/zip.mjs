// A zip archive of stored (uncompressed) entries: the emulator takes one as a
// bundle, and it is the only way to hand it an empty folder.

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

export function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

/** entries: [{ path, contents? }]; a path ending in "/" is a folder. */
export function zip(entries) {
  const parts = [], central = [];
  let offset = 0;
  for (const { path, contents = new Uint8Array(0) } of entries) {
    const name = Buffer.from(path, "utf8"), crc = crc32(contents), n = contents.length;
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(20, 4);
    local.writeUInt32LE(crc, 14);
    local.writeUInt32LE(n, 18);
    local.writeUInt32LE(n, 22);
    local.writeUInt16LE(name.length, 26);
    const dir = Buffer.alloc(46);
    dir.writeUInt32LE(0x02014b50, 0);
    dir.writeUInt16LE(20, 4);
    dir.writeUInt16LE(20, 6);
    dir.writeUInt32LE(crc, 16);
    dir.writeUInt32LE(n, 20);
    dir.writeUInt32LE(n, 24);
    dir.writeUInt16LE(name.length, 28);
    dir.writeUInt32LE(path.endsWith("/") ? 0x10 : 0, 38);
    dir.writeUInt32LE(offset, 42);
    parts.push(local, name, contents);
    central.push(dir, name);
    offset += 30 + name.length + n;
  }
  const size = central.reduce((s, b) => s + b.length, 0);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(entries.length, 8);
  end.writeUInt16LE(entries.length, 10);
  end.writeUInt32LE(size, 12);
  end.writeUInt32LE(offset, 16);
  return new Uint8Array(Buffer.concat([...parts, ...central, end]));
}
