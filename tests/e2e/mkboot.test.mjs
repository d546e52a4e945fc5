// mkboot in the emulator on a real FAT12 floppy image in drive A:.  DOSBox has
// no formatter, so a stand-in FORMAT.COM (tests/dos/fakefmt) on the search path
// records the command line it was given in C:\FORMAT.LOG and empties A:'s
// root; the floppy is read back with mtools.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { startDos, binFile, testFile, makeFloppy, floppyFiles } from "./lib/index.mjs";

const PROMPT = "Drive A will be FORMAT!! press [C] to continue...";
const BANNER = [
  "\xDA" + "\xC4".repeat(57) + "\xBF",
  "\xB3" + " ".repeat(14) + "Creat Boot Disk utility  v1.0" + " ".repeat(14) + "\xB3",
  "\xC0" + "\xC4".repeat(35) + " Designed by Ostrand \xC4\xD9",
];
const framed = (msg) => `\xB0\xB1\xB2\xDB ${msg} \xDB\xB2\xB1\xB0`;
const MISSING = {
  "COMMAND.COM": framed("Can't find COMMAND.COM, please copy it to the BOOT DISK by yourself!"),
  "HIMEM.SYS": framed("Can't find HIMEM.SYS, please copy it to the BOOT DISK by yourself!!"),
  "MOUSE.COM": framed("Can't find MOUSE.COM, please copy it to the BOOT DISK by yourself!!"),
};
const CONFIG_SYS = "DOS=HIGH\r\nDEVICE=HIMEM.SYS\r\n";
const AUTOEXEC_BAT = "PATH C:\\KRX\r\nPROMPT $P$G\r\nMOUSE\r\n";

// Binary fixtures (NUL and ^Z inside), so a copy that is not byte-exact shows.
const fixture = (seed, n) => new Uint8Array(Array.from({ length: n }, (_, i) => (i * seed + (i >> 8)) & 0xff));
const DRIVERS = {
  "COMMAND.COM": fixture(7, 1500),
  "HIMEM.SYS": fixture(13, 3000),
  "MOUSE.COM": fixture(29, 700),
};
// Where mkboot looks: the interpreter on C:\, HIMEM.SYS along PATH, the mouse
// driver in the current directory (C:\).
const PLACES = { "COMMAND.COM": "COMMAND.COM", "HIMEM.SYS": "DOS\\HIMEM.SYS", "MOUSE.COM": "MOUSE.COM" };

// ---- floppy images through mtools (beyond what the harness offers) ----

const mtools = (cmd, args) =>
  execFileSync(cmd, args, { env: { ...process.env, MTOOLS_SKIP_CHECK: "1" }, encoding: "latin1" });

// Every root directory entry taken (empty files need no cluster): nothing new
// can be created in A:\.
function fullRoot(bytes, entries) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "mkboot-"));
  try {
    const img = path.join(dir, "a.img");
    fs.writeFileSync(img, bytes);
    const names = Array.from({ length: entries }, (_, i) => path.join(dir, `E${i}.DAT`));
    for (const n of names) fs.writeFileSync(n, "");
    mtools("mcopy", ["-i", img, ...names, "::/"]);
    return new Uint8Array(fs.readFileSync(img));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const text = (bytes) => (bytes ? Buffer.from(bytes).toString("latin1") : null);

// ---- running mkboot ----

// DOSBox keeps the last sector written to an image in its file buffer until the
// next access to the image, so a listing of A: after the run makes the image
// that the test reads back complete; without it (settle false) the test sees
// the image as mkboot leaves it.
const goBat = (settle) => `@echo off\r\nMKBOOT.EXE\r\n${settle ? "dir a:\\ >NUL\r\n" : ""}`;

/**
 * Starts mkboot with the floppy in A:, the stand-in formatter in C:\DOS and the
 * drivers where mkboot looks for them (drivers: PLACES overrides, null = absent;
 * format: false for none, or the bytes of another formatter),
 * and waits for its prompt; more: further files of C:.
 */
async function mkboot(t, { floppy = makeFloppy({}), drivers = {}, pathVar = "Z:\\;C:\\DOS", autoexec = [], format = true, emulator = "dosbox", settle = true, more = {} } = {}) {
  const c = { "MKBOOT.EXE": binFile("MKBOOT.EXE"), "GO.BAT": goBat(settle), ...more };
  if (format) c["DOS\\FORMAT.COM"] = format === true ? testFile("FAKEFMT.EXE") : format;
  for (const [name, place] of Object.entries({ ...PLACES, ...drivers })) if (place) c[place] = DRIVERS[name];
  const dos = await startDos(t, {
    emulator,
    c,
    images: [{ drive: "A", bytes: floppy }],
    autoexec: [`set PATH=${pathVar}`, ...autoexec],
    run: "call GO.BAT",
  });
  await dos.waitText(PROMPT);
  return dos;
}

// The rows of the screen that mkboot wrote, from its banner down.
const ownRows = (screen) => {
  const top = screen.find(BANNER[0]);
  assert.ok(top, "banner on the screen");
  return Array.from({ length: screen.rows - top.row }, (_, i) => screen.row(top.row + i).trimEnd());
};
const rowOf = (rows, start) => rows.findIndex((r) => r.startsWith(start));

// Text in the shell's grey on black, read cell by cell (a full block is told
// from a blank only by its colours).
function showsAt(screen, row, str) {
  return [...str].every((ch, col) => screen.is(row, col, { ch: ch.charCodeAt(0), fg: 7, bg: 0 }));
}

async function finished(dos) {
  await dos.waitExit();
  return { screen: await dos.screen(), image: await dos.readImage(), log: text(await dos.readFile("C:\\FORMAT.LOG")) };
}

// ---- the tests ----

test("a key other than C ends at once with the disk untouched; so does Ctrl+C, though it is on the C key", async (t) => {
  const presses = Object.fromEntries(["Enter", "Esc", "V", "Space"].map((k) => [k, (d) => d.key(k)]));
  presses["Ctrl+C"] = (d) => d.combo("LCtrl", "C");
  for (const [name, press] of Object.entries(presses)) {
    await t.test(name, async (t) => {
      const floppy = makeFloppy({ files: { "OLD.TXT": "keep me\r\n" } });
      const dos = await mkboot(t, { floppy });
      await press(dos);
      const { screen, image, log } = await finished(dos);
      assert.equal(log, null, "FORMAT never started");
      assert.deepEqual(image, floppy, "image byte for byte");
      const rows = ownRows(screen);
      // Only the shell's own prompt follows, on the prompt's row (with the
      // cursor, when the shot caught it shown).
      assert.deepEqual(rows.slice(0, 4), [...BANNER, ""]);
      assert.match(rows[4], /^Drive A will be FORMAT!! press \[C\] to continue\.\.\.(C:\\>_?)?$/);
      assert.ok(rows.slice(5).every((r) => /^(C:\\>_?)?$/.test(r)), `nothing more said:\n${rows.join("\n")}`);
    });
  }
});

test("C formats, copies the interpreter and both drivers, and writes the two files", async (t) => {
  const floppy = makeFloppy({ files: { "NOTKRX.TXT": "not a product file" } });
  const dos = await mkboot(t, { floppy });
  await dos.type("c");
  const { screen, image, log } = await finished(dos);

  assert.equal(log, " a:/q/s/v:krxboot\r\n", "one format, quick, with system and label");
  const files = floppyFiles(image);
  for (const name of Object.keys(DRIVERS)) assert.deepEqual(files[name], DRIVERS[name], `${name} copied whole`);
  assert.equal(text(files["CONFIG.SYS"]), CONFIG_SYS);
  assert.equal(text(files["AUTOEXEC.BAT"]), AUTOEXEC_BAT);

  // The banner in box characters, then the formatter's and COPY's output
  // between mkboot's own messages, and the end mark without a line break.
  const rows = ownRows(screen);
  const top = screen.find(BANNER[0]).row;
  BANNER.forEach((line, i) => assert.ok(showsAt(screen, top + i, line), `banner line ${i}`));
  assert.deepEqual(rows.slice(0, 6), [...BANNER, "", PROMPT, "FORMAT stand-in: a:/q/s/v:krxboot"]);
  const at = ["FORMAT stand-in", "Copy COMMAND.COM ... ", "Copy HIMEM.SYS ... ", "Copy MOUSE.COM ... ", "--- END ---"].map((s) =>
    rowOf(rows, s),
  );
  assert.ok(at.every((r, i) => r > 0 && (i === 0 || r > at[i - 1])), `in order:\n${rows.join("\n")}`);
  assert.ok(rows.every((r) => !r.startsWith("\xB0")), "no framed message");
  assert.match(rows[at[4]], /^--- END ---C:\\>/, "the shell's prompt follows on the same row");
});

// The suite's own FORMAT (make run-mkboot's) writes the disk through the BIOS,
// behind DOS's back; DOSBox-X's DOS goes on showing the label it read before.
test("after a FORMAT that writes through the BIOS the disk is read afresh and made a boot disk, on DOSBox-X too", async (t) => {
  for (const emulator of ["dosbox-x", "dosbox"]) {
    await t.test(emulator, async (t) => {
      const floppy = makeFloppy({ label: "OLDDISK", files: { "OLD.TXT": "old\r\n" } });
      const dos = await mkboot(t, { floppy, emulator, format: binFile("BOOTFMT.EXE") });
      await dos.type("c");
      const { screen, image } = await finished(dos);
      const rows = ownRows(screen);
      assert.ok(rows.includes("Format complete."), rows.join("\n"));
      assert.equal(rows[rowOf(rows, "--- END ---") - 1], "The boot disk is ready.", rows.join("\n"));
      const files = floppyFiles(image);
      assert.deepEqual(Object.keys(files).sort(), ["AUTOEXEC.BAT", "COMMAND.COM", "CONFIG.SYS", "HIMEM.SYS", "MOUSE.COM"]);
      assert.equal(text(files["AUTOEXEC.BAT"]), AUTOEXEC_BAT);
    });
  }
});

test("upper-case C and Alt+C go on as well (the key is told by its scan code)", async (t) => {
  const presses = { C: (d) => d.type("C"), "Alt+C": (d) => d.combo("LAlt", "C") };
  for (const [name, press] of Object.entries(presses)) {
    await t.test(name, async (t) => {
      const dos = await mkboot(t);
      await press(dos);
      const { screen, image, log } = await finished(dos);
      assert.equal(log, " a:/q/s/v:krxboot\r\n");
      assert.ok(screen.find("--- END ---"));
      assert.equal(text(floppyFiles(image)["AUTOEXEC.BAT"]), AUTOEXEC_BAT);
    });
  }
});

test("a disk holding a KRX*.* file is refused and left untouched", async (t) => {
  for (const name of ["KRX4G.COM", "KRXSETUP.EXE"]) {
    await t.test(name, async (t) => {
      const floppy = makeFloppy({ files: { [name]: fixture(3, 2000), "README.TXT": "other" } });
      const dos = await mkboot(t, { floppy });
      await dos.type("c");
      await dos.waitText("WARNING!! I find KRX*.* in A:, this disk maybe is KRX DISK, please remove it!!");
      // It waits for a key before it ends.
      assert.equal(await dos.exists("C:\\E2E_RC.TXT"), false);
      await dos.key("Space");
      const { screen, image, log } = await finished(dos);
      assert.equal(log, null, "FORMAT never started");
      assert.deepEqual(image, floppy, "image byte for byte");
      assert.ok(dos.stdout.includes("\x07\r\nWARNING!! I find KRX*.* in A:"), "the bell before the warning");
      const rows = ownRows(screen);
      assert.deepEqual(rows.slice(4, 7), [PROMPT, "", "WARNING!! I find KRX*.* in A:, this disk maybe is KRX DISK, please remove it!!"]);
    });
  }
});

test("a missing driver gives its framed message and the rest goes on", async (t) => {
  for (const gone of Object.keys(DRIVERS)) {
    await t.test(gone, async (t) => {
      const dos = await mkboot(t, { drivers: { [gone]: null } });
      await dos.type("c");
      const { screen, image, log } = await finished(dos);
      assert.equal(log, " a:/q/s/v:krxboot\r\n");
      const rows = ownRows(screen);
      const r = rowOf(rows, "\xB0");
      assert.ok(r > 0, `framed message:\n${rows.join("\n")}`);
      const top = screen.find(BANNER[0]).row;
      assert.ok(showsAt(screen, top + r, MISSING[gone]), `reads ${JSON.stringify(MISSING[gone])}`);
      assert.equal(rows[r - 1], "", "a line break before the frame");
      assert.equal(rows[r + 1], "", "and a blank line after it");
      // The bell comes first (the console output carries it; it drops the
      // shading characters).
      const msg = MISSING[gone].slice(5, -5).replace(/[.!]/g, "\\$&");
      assert.match(dos.stdout, new RegExp(`\x07\r\n[^\r\n]*${msg}[^\r\n]*\r\n\r\n`));
      assert.equal(rowOf(rows, `Copy ${gone}`), -1);

      const files = floppyFiles(image);
      for (const name of Object.keys(DRIVERS)) {
        if (name === gone) assert.equal(files[name], undefined);
        else assert.deepEqual(files[name], DRIVERS[name], `${name} still copied`);
      }
      // The two files are always the same, whatever was found.
      assert.equal(text(files["CONFIG.SYS"]), CONFIG_SYS);
      assert.equal(text(files["AUTOEXEC.BAT"]), AUTOEXEC_BAT);
      assert.ok(screen.find("--- END ---"));
    });
  }
});

test("a driver found through a long PATH entry is copied from its full path", async (t) => {
  // 75 characters with the name: more than a 60-character command line holds
  // after "copy " and " a:".
  const dir = "C:\\LONGPATH\\SEARCHED\\DRIVERS1\\FORTHE00\\BOOTDISK\\CREATION\\DEEPDOWN";
  assert.equal(`${dir}\\HIMEM.SYS`.length, 75);
  const dos = await mkboot(t, {
    drivers: { "HIMEM.SYS": `${dir.slice(3)}\\HIMEM.SYS` },
    pathVar: `Z:\\;C:\\DOS;${dir}`,
  });
  await dos.type("c");
  const { screen, image } = await finished(dos);
  const files = floppyFiles(image);
  assert.deepEqual(files["HIMEM.SYS"], DRIVERS["HIMEM.SYS"]);
  assert.ok(screen.find("Copy HIMEM.SYS ... "));
  assert.equal(screen.find("Can't"), null);
  assert.equal(text(files["CONFIG.SYS"]), CONFIG_SYS);
});

test("a command interpreter that cannot start stops the program before anything is written", async (t) => {
  const floppy = makeFloppy({ files: { "OLD.TXT": "keep me\r\n" } });
  const dos = await mkboot(t, { floppy, autoexec: ["set COMSPEC=C:\\NOSHELL.COM"] });
  await dos.type("c");
  const { screen, image, log } = await finished(dos);
  const rows = ownRows(screen);
  const r = rowOf(rows, "Error: ");
  assert.deepEqual(rows.slice(r - 1, r + 3), [PROMPT, "Error: No such file or directory", "Can't run FORMAT.COM, program stop!!", ""]);
  assert.ok(dos.stdout.includes("Error: No such file or directory\r\n\x07Can't run FORMAT.COM, program stop!!\r\n\r\n"));
  assert.equal(log, null);
  assert.ok(rows.every((x) => !x.startsWith("Copy") && !x.startsWith("--- END")), rows.join("\n"));
  // The marker that mkboot put there to see FORMAT's work by is gone again.
  assert.deepEqual(floppyFiles(image), floppyFiles(floppy), "the files as they were");
});

// COPY onto a full floppy says "1 File(s) copied." and leaves a short or empty
// file; mkboot measures each copy against its source.  What is removed must be
// gone from the image as soon as mkboot ends (a user may take the disk then).
test("a floppy that cannot take the files: each failure reported and removed (or named when it stays), the disk called not ready", async (t) => {
  const created = ["Cannot create a:\\config.sys (Permission denied) !!", "Cannot create a:\\autoexec.bat (Permission denied) !!"];
  const written = ["Cannot write a:\\config.sys (Disk full) !!", "Cannot write a:\\autoexec.bat (Disk full) !!"];
  const cannotRemove = (path) => `Cannot remove ${path} (Permission denied) !!`;
  const cases = {
    // No free cluster: the files get an entry but no data.
    // (The stand-in FORMAT leaves the files that fill it.)
    "full disk": { floppy: makeFloppy({ size: 360, free: 0 }), keep: "FILLER.DAT", whole: [], said: written },
    // Two clusters: the interpreter fits, nothing after it.
    "room for one file": { floppy: makeFloppy({ size: 360, free: 2048 }), keep: "FILLER.DAT", whole: ["COMMAND.COM"], said: written },
    // No free root entry (112 on a 360 KB disk) once the label is written:
    // nothing can be created, not even mkboot's marker.
    "full root directory": { floppy: fullRoot(makeFloppy({ size: 360 }), 111), keep: "E*.DAT", whole: [], said: created },
    // Room for everything but AUTOEXEC.BAT (one cluster of 1 KB each for
    // CONFIG.SYS and MOUSE.COM, two for COMMAND.COM, three for HIMEM.SYS):
    // the disk is exactly full when the last file is created.
    "exactly full for the last file": { floppy: makeFloppy({ size: 360, free: 7 * 1024 }), keep: "FILLER.DAT", whole: Object.keys(DRIVERS), config: true, said: [written[1]] },
    // A full disk where DOS removes nothing (NODEL; it lets the stand-in
    // FORMAT take mkboot's marker): every part is left, and named.
    "full disk, no file can be removed": {
      floppy: makeFloppy({ size: 360, free: 0 }), keep: "FILLER.DAT", whole: [], left: true,
      said: [written[0], cannotRemove("a:\\config.sys"), written[1], cannotRemove("a:\\autoexec.bat")],
    },
  };
  for (const [name, { floppy, keep, whole, config = false, left = false, said }] of Object.entries(cases)) {
    await t.test(name, async (t) => {
      const before = floppyFiles(floppy);
      const autoexec = [`set FAKEKEEP=${keep}`, ...(left ? ["NODEL.EXE"] : [])];
      const more = left ? { "NODEL.EXE": testFile("NODEL.EXE") } : {};
      const dos = await mkboot(t, { floppy, settle: false, autoexec, more });
      await dos.type("c");
      const rc = await dos.waitExit();
      const { screen, image } = await finished(dos);
      // Two lines more for each file left scroll the banner off the screen.
      const rows = (left ? screen.text().split("\n").map((r) => r.trimEnd()) : ownRows(screen)).filter((r) => r !== "");
      const after = floppyFiles(image);
      // What was there is still there; each driver is on the disk whole or
      // not at all, and said so.
      for (const [name, bytes] of Object.entries(before)) assert.deepEqual(after[name], bytes, name);
      for (const [name, bytes] of Object.entries(DRIVERS)) {
        if (whole.includes(name)) {
          assert.deepEqual(after[name], bytes, `${name} whole`);
          assert.equal(rowOf(rows, `Cannot copy ${name}`), -1);
          continue;
        }
        const r = rowOf(rows, `Cannot copy ${name} to A: (`);
        assert.ok(r > 0, `reported:\n${rows.join("\n")}`);
        if (left) {
          assert.ok(after[name].length < bytes.length, `the short ${name} is there`);
          assert.match(rows[r], new RegExp(`^Cannot copy ${name} to A: \\(\\d+ of ${bytes.length} bytes\\) !!$`));
          assert.equal(rows[r + 1], cannotRemove(`a:\\${name}`));
          continue;
        }
        assert.equal(after[name], undefined, `no short ${name} left`);
        assert.match(rows[r], new RegExp(`^Cannot copy ${name} to A: \\(\\d+ of ${bytes.length} bytes\\), removed !!$`));
      }
      // Neither file is left behind half-written (unless it could not be
      // removed); the end says it all.
      assert.equal(text(after["CONFIG.SYS"]), config ? CONFIG_SYS : left ? "" : null);
      assert.equal(text(after["AUTOEXEC.BAT"]), left ? "" : null);
      const r = rowOf(rows, said[0]);
      assert.deepEqual(rows.slice(r, r + said.length + 1), [...said, "The boot disk is NOT ready!!"], rows.join("\n"));
      assert.match(rows[r + said.length + 1], /^--- END ---/);
      assert.ok(dos.stdout.includes("\x07\r\nThe boot disk is NOT ready!!\r\n--- END ---"), "with the bell");
      assert.equal(rc, 1);
    });
  }
});

// ---- at the edges ----

// The image with mattrib's flags ("+h", "+s", "+r") set on files of its root.
function withAttrs(bytes, flags, names) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "mkboot-"));
  try {
    const img = path.join(dir, "a.img");
    fs.writeFileSync(img, bytes);
    mtools("mattrib", ["-i", img, ...flags, ...names.map((n) => `::/${n}`)]);
    return new Uint8Array(fs.readFileSync(img));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
const IN_SUB = ["a:", "cd sub", "c:"];  // A:'s current directory A:\SUB

test("a product disk is known by A:'s root whatever A:'s current directory, hidden and system files and directories too", async (t) => {
  const cases = {
    "A: in a subdirectory": { floppy: makeFloppy({ files: { "KRX4G.COM": fixture(3, 2000), "SUB/NOTE.TXT": "x" } }), autoexec: IN_SUB },
    "a hidden file": { floppy: withAttrs(makeFloppy({ files: { "KRXSETUP.EXE": fixture(5, 900) } }), ["+h"], ["KRXSETUP.EXE"]) },
    "a system file, read-only": { floppy: withAttrs(makeFloppy({ files: { "KRX4G.COM": fixture(3, 90) } }), ["+s", "+r"], ["KRX4G.COM"]) },
    "a directory": { floppy: makeFloppy({ files: { "KRX/README.TXT": "product" } }) },
  };
  for (const [name, { floppy, autoexec = [] }] of Object.entries(cases)) {
    await t.test(name, async (t) => {
      const dos = await mkboot(t, { floppy, autoexec });
      await dos.type("c");
      await dos.waitText("WARNING!! I find KRX*.* in A:, this disk maybe is KRX DISK, please remove it!!");
      await dos.key("Space");
      const rc = await dos.waitExit();
      const { image, log } = await finished(dos);
      assert.equal(log, null, "FORMAT never started");
      assert.deepEqual(image, floppy, "image byte for byte");
      assert.equal(rc, 1);
    });
  }
});

test("with A: in a subdirectory the copies and both files go to the root, and the disk is called ready", async (t) => {
  const floppy = makeFloppy({ files: { "SUB/NOTE.TXT": "mine" } });
  const dos = await mkboot(t, { floppy, autoexec: IN_SUB });
  await dos.type("c");
  const rc = await dos.waitExit();
  const { screen, image } = await finished(dos);
  const files = floppyFiles(image);
  assert.deepEqual(Object.keys(files).sort(), ["AUTOEXEC.BAT", "COMMAND.COM", "CONFIG.SYS", "HIMEM.SYS", "MOUSE.COM", "SUB/NOTE.TXT"]);
  for (const name of Object.keys(DRIVERS)) assert.deepEqual(files[name], DRIVERS[name], name);
  assert.equal(text(files["CONFIG.SYS"]), CONFIG_SYS);
  assert.equal(text(files["AUTOEXEC.BAT"]), AUTOEXEC_BAT);
  const rows = ownRows(screen);
  const r = rowOf(rows, "--- END ---");
  assert.equal(rows[r - 1], "The boot disk is ready.", rows.join("\n"));
  assert.equal(rc, 0);
});

test("a FORMAT that fails or is missing stops the program before anything is written", async (t) => {
  const mine = makeFloppy({ files: { "CONFIG.SYS": "FILES=40\r\n", "AUTOEXEC.BAT": "@ECHO OFF\r\n" } });
  const cases = {
    "FORMAT ends with an error": { floppy: mine, autoexec: ["set FAKEFMT=fail"], said: "Format terminated." },
    "no FORMAT on the search path": { floppy: mine, format: false, said: "Illegal command: format." },
    // The label of an earlier boot disk stays when FORMAT does nothing: it is
    // not taken for a new one.
    "no FORMAT, an older boot disk in A:": {
      floppy: makeFloppy({ label: "KRXBOOT", files: { "CONFIG.SYS": "DEVICE=MINE.SYS\r\n" } }),
      format: false,
      said: "Illegal command: format.",
    },
  };
  const NOT_FORMATTED = "Drive A was not formatted, program stop!!";
  // (No interpreter at all has its own message.)
  cases["no command interpreter"] = {
    floppy: mine,
    autoexec: ["set COMSPEC=C:\\NOSHELL.COM"],
    said: "Error: No such file or directory",
    stop: "Can't run FORMAT.COM, program stop!!",
  };
  for (const [name, { floppy, autoexec, format, said, stop = NOT_FORMATTED }] of Object.entries(cases)) {
    await t.test(name, async (t) => {
      const dos = await mkboot(t, { floppy, autoexec, format });
      await dos.type("c");
      const rc = await dos.waitExit();
      const { screen, image } = await finished(dos);
      const rows = ownRows(screen);
      const r = rowOf(rows, stop);
      assert.ok(r > 0 && rows[r - 1] === said, rows.join("\n"));
      assert.ok(dos.stdout.includes(`\x07${stop}\r\n\r\n`), "with the bell");
      assert.ok(rows.every((x) => !x.startsWith("Copy") && !x.startsWith("--- END") && !x.startsWith("The boot")), rows.join("\n"));
      assert.deepEqual(floppyFiles(image), floppyFiles(floppy), "the files as they were");
      assert.equal(rc, 1);
    });
  }
});

test("Ctrl+Break at the prompt answers no", async (t) => {
  // DOSBox-X: the WebAssembly DOSBox itself ends on the Pause key.
  const floppy = makeFloppy({ files: { "OLD.TXT": "keep me\r\n" } });
  const dos = await mkboot(t, { floppy, emulator: "dosbox-x" });
  await dos.combo("LCtrl", "Pause");
  const { image, log } = await finished(dos);
  assert.equal(log, null, "FORMAT never started");
  assert.deepEqual(image, floppy, "image byte for byte");
});

test("a driver in a late directory of a search path longer than 255 characters is found", async (t) => {
  // Built in steps: the shell takes a line of at most 127 characters.
  const dirs = Array.from({ length: 15 }, (_, i) => `C:\\NOWHERE\\PLACE${String(i).padStart(2, "0")}`);
  const steps = ["set PATH=Z:\\;C:\\DOS"];
  for (let i = 0; i < dirs.length; i += 3) steps.push(`set PATH=%PATH%;${dirs.slice(i, i + 3).join(";")}`);
  steps.push("set PATH=%PATH%;C:\\LATE", "set >C:\\ENV.TXT");
  const full = ["Z:\\", "C:\\DOS", ...dirs, "C:\\LATE"].join(";");
  assert.ok(full.length > 280, `${full.length} characters`);
  const dos = await mkboot(t, { drivers: { "HIMEM.SYS": "LATE\\HIMEM.SYS" }, pathVar: "Z:\\", autoexec: steps });
  await dos.type("c");
  const rc = await dos.waitExit();
  const { screen, image } = await finished(dos);
  assert.match(text(await dos.readFile("C:\\ENV.TXT")), new RegExp(`^PATH=${full.replace(/\\/g, "\\\\")}\r$`, "m"), "the whole PATH set");
  assert.deepEqual(floppyFiles(image)["HIMEM.SYS"], DRIVERS["HIMEM.SYS"]);
  assert.equal(screen.find("Can't find"), null, screen.toString());
  assert.ok(screen.find("The boot disk is ready."));
  assert.equal(rc, 0);
});
