// The programs in the machine's own DOSBox (Debian's 0.74, what `make run`
// opens), without a window.  Its BIOS and DOS differ from the WebAssembly
// DOSBox of the emulator tests where it matters here: INT 15h AH=86h runs on
// into the block move of AH=87h (the log then shows "Illegal read from ..." for
// memory it copies), and a floppy's volume label never shows.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { binFile, testFile, outDir } from "../e2e/lib/paths.mjs";
import { floppyFiles, makeFloppy } from "../e2e/lib/floppy.mjs";
import { runNative, feed, told } from "./lib.mjs";

const KEYFEED = testFile("KEYFEED.EXE");

// DOSBox says "Illegal read from ..." and "Illegal write to ..." where its BIOS
// was made to copy memory that is not there.
function clean(r) {
  assert.equal(r.illegal.length, 0, `${r.illegal.length} lines in the log such as ${r.illegal[0]}`);
}

// The tick at which step i (0-based) was done.
const at = (r, i) => r.feed.at[i];
// Every step done: the program went the whole way.
function walked(r) {
  assert.ok(r.feed && r.feed.done === r.feed.of, told(r));
}

test("krxsetup: the pause before 'Press this Key ...' lasts its 400 ms and a captured key is saved, nothing stray in the log", async (t) => {
  const r = await runNative(t, {
    c: { "KEYFEED.EXE": KEYFEED, "KRX\\KRXSETUP.EXE": binFile("KRXSETUP.EXE") },
    autoexec: ["set TEMP="],
    steps: [
      feed.text("X: Reserved XMS"),
      feed.keys("Down", "Down", "Down", "Down", "Down", "Down", "Enter"),  // option 7, the hot key
      feed.text("Press this Key ..."),
      feed.press("q"),
      feed.text("[  Q  ]"),
      feed.keys("F3"),
    ],
    run: "C:\\KRX\\KRXSETUP.EXE",
  });
  walked(r);
  assert.equal(r.text("KRX\\KRX.CFG"), "01010304000100104A4E 16 C:\\KRX PIC#");
  // From the Enter on option 7 to the window: 400 ms is 7 ticks.
  const pause = at(r, 8) - at(r, 7);
  assert.ok(pause >= 6 && pause <= 9, `pause of ${pause} ticks`);
  clean(r);
});

test("krxinst: the 'Creating C:\\KRX ...' pause lasts its second, the installation goes on to the setup program, nothing stray in the log", async (t) => {
  const r = await runNative(t, {
    c: { "KEYFEED.EXE": KEYFEED },
    images: [{ drive: "a", file: path.join(outDir, "krxdisk.img") }],
    autoexec: ["a:"],
    steps: [
      feed.text("Input TARGET path : "),
      feed.keys("Enter"),
      feed.text("Creating C:\\KRX ..."),  // step 2
      feed.gone("Creating C:\\KRX ..."),  // step 3: the copy screen
      feed.text("Input ET Chinese system *.15 font files path"),
      feed.keys("Enter"),
      feed.text("Choose what you want to install:"),
      feed.keys("3"),
      feed.text("Do you want add KRX's path to C:\\AUTOEXEC.BAT (Y/N)?"),
      feed.keys("n"),
      feed.text("Install Completed !"),
      feed.keys("Space"),
      feed.text("X: Reserved XMS"),
      feed.keys("F3"),
    ],
    run: "KRXINST !",
  });
  walked(r);
  const pause = at(r, 3) - at(r, 2);
  assert.ok(pause >= 16 && pause <= 21, `pause of ${pause} ticks`);
  assert.ok(r.read("KRX\\KRX4G.COM"), "the product copied");
  assert.equal(r.text("KRX\\KRX.CFG"), "01010304000100374A4E 16 C:\\KRX PIC#");
  clean(r);
});

test("cdmenu: the credits, the pause and the beeps take as long as before, Esc leaves, nothing stray in the log", async (t) => {
  const r = await runNative(t, {
    c: { "KEYFEED.EXE": KEYFEED },
    images: [{ drive: "d", file: path.join(outDir, "krxcd.iso"), type: "iso" }],
    autoexec: ["d:"],
    steps: [feed.text("Velmora CO.,LTD."), feed.mode(0x13), feed.keys("Esc"), feed.text("Thanks you support")],
    run: "CDMENU",
  });
  walked(r);
  // 43 steps of the credits at a tick each (50 to 70 ms), 2 s, two beeps of
  // 100 ms: 83 ticks.
  const credits = at(r, 1) - at(r, 0);
  assert.ok(credits >= 75 && credits <= 92, `credits of ${credits} ticks`);
  clean(r);
});

// DOSBox 0.74 never shows a floppy's volume label, so a label cannot tell that
// FORMAT ran; mkboot's marker can.
test("mkboot with the suite's FORMAT makes the boot disk; without a FORMAT it stops and leaves the disk's files", async (t) => {
  const kit = path.join(outDir, "mkboot-c");
  const c = { "KEYFEED.EXE": KEYFEED };
  for (const f of ["COMMAND.COM", "DOS\\FORMAT.COM", "DOS\\HIMEM.SYS", "DOS\\MOUSE.COM"]) c[f] = fs.readFileSync(path.join(kit, ...f.split("\\")));
  const blank = new Uint8Array(fs.readFileSync(path.join(outDir, "krxboot.img")));
  const used = makeFloppy({ files: { "OLD.TXT": "keep me\r\n" } });
  const cases = {
    "FORMAT on the search path": { path: "Z:\\;C:\\DOS", floppy: blank, ready: true },
    "no FORMAT": { path: "Z:\\", floppy: used, ready: false },
  };
  for (const [name, { path: searchPath, floppy, ready }] of Object.entries(cases)) {
    await t.test(name, async (t) => {
      const r = await runNative(t, {
        c,
        images: [{ drive: "a", bytes: floppy }, { drive: "d", file: path.join(outDir, "krxcd.iso"), type: "iso" }],
        autoexec: [`set PATH=${searchPath}`, "d:"],
        steps: [feed.keys("c")],
        run: "MKBOOT >C:\\MKBOOT.TXT",
      });
      walked(r);
      const said = r.text("MKBOOT.TXT") ?? "";
      const files = floppyFiles(r.image(0));
      if (ready) {
        assert.match(said, /Format complete\.[^]*\r\nThe boot disk is ready\.\r\n--- END ---$/, said);
        assert.deepEqual(Object.keys(files).sort(), ["AUTOEXEC.BAT", "COMMAND.COM", "CONFIG.SYS", "HIMEM.SYS", "MOUSE.COM"]);
        assert.equal(Buffer.from(files["AUTOEXEC.BAT"]).toString("latin1"), "PATH C:\\KRX\r\nPROMPT $P$G\r\nMOUSE\r\n");
      } else {
        assert.match(said, /\x07Drive A was not formatted, program stop!!\r\n\r\n$/, said);
        assert.deepEqual(files, floppyFiles(floppy), "the disk's files as they were, no marker left");
      }
    });
  }
});
