// The suite's stand-ins for what a boot disk takes from DOS (make run-mkboot's
// C: drive): FORMAT on used floppy images, read back with mtools and from the
// FAT; the HIMEM.SYS driver as DOS loads it; COMMAND.COM and MOUSE.COM.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { startDos, binFile, testFile, makeFloppy, floppyFiles } from "./lib/index.mjs";

const OLD = "an old file's bytes ".repeat(100);
const used = () => makeFloppy({ label: "OLDDISK", files: { "OLD.TXT": OLD, "SUB\\DEEP.DAT": OLD, "SUB\\MORE\\": "" } });

function mtools(bytes, cmd, ...args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "bootfmt-"));
  try {
    const img = path.join(dir, "a.img");
    fs.writeFileSync(img, bytes);
    return execFileSync(cmd, ["-i", img, ...args], { env: { ...process.env, MTOOLS_SKIP_CHECK: "1" }, encoding: "latin1" });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Clusters that FAT 1 marks as taken (a 1.44 MB FAT12 floppy: FAT at sector 1).
function usedClusters(img) {
  let n = 0;
  for (let c = 2; c < 2849; c++) {
    const o = 512 + Math.floor((c * 3) / 2), w = img[o] | (img[o + 1] << 8);
    if ((c & 1 ? w >> 4 : w & 0xfff) !== 0) n++;
  }
  return n;
}

// The listing before FORMAT makes DOS read the old FAT; the copy after it must
// go by the new one.  C:\FAILED.TXT tells an exit code of 4 (fatal, as FORMAT
// has it).
async function format(t, tail, floppy = used()) {
  const dos = await startDos(t, {
    images: [{ drive: "A", bytes: floppy }],
    c: { "FORMAT.COM": binFile("BOOTFMT.EXE"), "NEW.TXT": "new\r\n",
      "GO.BAT": ["@echo off", "dir a:\\ >NUL", `FORMAT ${tail}`, "if errorlevel 4 goto failed", "copy NEW.TXT a:\\ >NUL",
        "goto end", ":failed", "echo 4>FAILED.TXT", ":end", "dir a:\\ >NUL", ""].join("\r\n") },
    run: "call GO.BAT",
  });
  await dos.waitExit();
  return { image: await dos.readImage(), said: dos.stdout.replace(/\r/g, ""), failed: await dos.exists("C:\\FAILED.TXT") };
}

test("a used floppy renewed as asked: files gone, label set, geometry and DOS's view in step", async (t) => {
  const cases = [
    { tail: "a:/q/s/v:krxboot", label: /Volume label is KRXBOOT\s*$/, bootLabel: "KRXBOOT    ", cleared: false },
    { tail: "A: /V:New Disk", label: /Volume label is NEW DISK\s*$/, bootLabel: "NEW DISK   ", cleared: true },
    { tail: "a: /q", label: /has no label/, bootLabel: "NO NAME    ", cleared: false },
  ];
  for (const c of cases) {
    await t.test(c.tail, async (t) => {
      const before = used();
      const { image, said, failed } = await format(t, c.tail, before);
      assert.equal(failed, false);
      assert.match(said, new RegExp(`${c.tail.includes("/q") ? "Quick format" : "Format"} of drive A: \\(1440 KB\\)\\nFormat complete\\.`));
      assert.equal(said.includes("No system transferred"), c.tail.includes("/s"));
      assert.deepEqual(Object.keys(floppyFiles(image)), ["NEW.TXT"], "only what was written after");
      assert.equal(usedClusters(image), 1, "the new file's one cluster, nothing of the old FAT");
      assert.match(mtools(image, "mlabel", "-s", "::"), c.label);
      assert.equal(Buffer.from(image.subarray(0x2b, 0x36)).toString("latin1"), c.bootLabel);
      assert.deepEqual(image.subarray(0, 0x27), before.subarray(0, 0x27), "the parameter block kept");
      assert.notDeepEqual(image.subarray(0x27, 0x2b), before.subarray(0x27, 0x2b), "a new serial number");
      assert.equal(Buffer.from(image).includes(OLD.slice(0, 40)), !c.cleared, c.cleared ? "data cleared" : "quick: data left");
    });
  }
});

test("a drive that is not a floppy, or a line it does not know, is refused and nothing written", async (t) => {
  for (const [tail, why] of [["c: /q", "This stand-in formats floppy disks only (A: or B:)"], ["/q", "Required parameter missing"], ["a: /x", "Invalid switch"]]) {
    await t.test(tail, async (t) => {
      const floppy = used();
      const { image, said, failed } = await format(t, tail, floppy);
      assert.ok(said.includes(why), said);
      assert.ok(failed, "exit code 4");
      assert.deepEqual(image, floppy);
    });
  }
});

test("HIMEM.SYS, loaded as a driver, says what it is and keeps no memory", async (t) => {
  const dos = await startDos(t, {
    c: { "DEVLOAD.EXE": testFile("DEVLOAD.EXE"), "HIMEM.SYS": binFile("HIMEM.SYS") },
    run: "DEVLOAD C:\\HIMEM.SYS",
  });
  assert.equal(await dos.waitExit(), 0);
  assert.ok(dos.stdout.replace(/\r/g, "").includes(
    "\nHIMEM.SYS: a stand-in of the Korvex suite, no extended memory manager.\n" +
    "A boot disk for a real PC needs your DOS's own HIMEM.SYS.\n\ninit: status 0100, end 0000:0000, stays no\n"), dos.stdout);
});

test("COMMAND.COM and MOUSE.COM say which file they stand for", async (t) => {
  const exe = binFile("DOSSTAND.EXE");
  for (const [name, what] of [["COMMAND.COM", "the command interpreter"], ["MOUSE.COM", "the mouse driver (no driver is loaded)"]]) {
    await t.test(name, async (t) => {
      const dos = await startDos(t, { c: { [`DOS\\${name}`]: exe }, run: `C:\\DOS\\${name}` });
      assert.equal(await dos.waitExit(), 0);
      assert.ok(dos.stdout.includes(`${name}: a stand-in of the Korvex suite for ${what}.\r\n` +
        `A boot disk for a real PC needs your DOS's own ${name}.\r\n`), dos.stdout);
    });
  }
});
