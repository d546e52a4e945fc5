// The programs in the machine's own DOSBox (Debian's 0.74, what `make run`
// opens), without a window.  Its BIOS and DOS differ from the WebAssembly
// DOSBox of the emulator tests where it matters here: INT 15h AH=86h runs on
// into the block move of AH=87h (the log then shows "Illegal read from ..." for
// memory it copies), and a floppy's volume label never shows.
import { test } from "node:test";
import assert from "node:assert/strict";
import { binFile, testFile } from "../e2e/lib/paths.mjs";
import { runNative, feed, told } from "./lib.mjs";

const KEYFEED = testFile("KEYFEED.EXE");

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
  assert.equal(r.feed?.done, r.feed?.of, told(r));
  assert.equal(r.text("KRX\\KRX.CFG"), "01010304000100104A4E 16 C:\\KRX PIC#");
  // From the Enter on option 7 to the window: 400 ms is 7 ticks.
  const pause = r.feed.at[8] - r.feed.at[7];
  assert.ok(pause >= 6 && pause <= 9, `pause of ${pause} ticks`);
  assert.deepEqual(r.illegal, [], told(r));
});
