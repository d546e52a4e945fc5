// krxsetup at the edges of the machines and settings it meets: no mouse driver
// behind a cleared vector, an adapter older than the VGA, settings that must
// come back as saved, texts that KRX.BAT cannot carry, a root directory, a
// refused directory, a pointing device's bytes during a hot-key capture, files
// that cannot be replaced, and keys read by the BIOS and the capture at once.
import { test } from "node:test";
import assert from "node:assert/strict";
import { startDos, binFile, testFile, makeFloppy, floppyFiles } from "./lib/index.mjs";
import { EXE, PROG, CFG, BAT, text, batOf, DEFAULT_CFG } from "./lib/krxsetup.mjs";


function start(t, { files = {}, autoexec = [], ...opts } = {}) {
  const c = { "KRX\\KRXSETUP.EXE": EXE };
  for (const [k, v] of Object.entries(files)) c[k] = typeof v === "string" ? Buffer.from(v, "latin1") : v;
  return startDos(t, { c, autoexec: ["set TEMP=", ...autoexec], run: PROG, ...opts });
}

const barRow = (s) => {
  for (let r = 5; r <= 17; r++) if (s.is(r, 8, { ch: 0x20, bg: 4 }) && s.is(r, 31, { ch: 0x20, bg: 4 })) return r;
  return -1;
};
const waitBar = (dos, row) => dos.waitScreen((s) => barRow(s) === row, { timeout: 20000, what: `bar on row ${row}` });
const ready = (dos) => waitBar(dos, 5);
const field = (s, row) => s.row(row).slice(32, 68).trimEnd();
const waitField = (dos, row, want) =>
  dos.waitScreen((s) => field(s, row) === want, { timeout: 20000, what: `"${want}" in the field on row ${row}` });

async function saveAndRead(dos, code = 0) {
  await dos.key("F3");
  assert.equal(await dos.waitExit(), code);
  return { cfg: text(await dos.readFile(CFG)), bat: text(await dos.readFile(BAT)) };
}

// The bar on option n (1-13) from option 1, then Enter.
async function open(dos, n) {
  for (let i = 1; i < n; i++) await dos.key("Down");
  await waitBar(dos, n + 4);
  await dos.key("Enter");
}
// Types into a text option once its field has been cleared for the entry.
async function typeInto(dos, n, typed) {
  await open(dos, n);
  const [row, col, w] = n === 6 ? [10, 59, 2] : [n + 4, 32, 36];
  await dos.waitScreen((s) => s.row(row).slice(col, col + w).trim() === "", { what: `field ${n} cleared` });
  await dos.type(typed);
}

// The main screen's fixed cells as the script draws them (the dimmed rows keep
// what DOS left and are not compared), with the values of the defaults.
function mainScreen() {
  const m = new Map();
  const put = (r, c, s, attr) => { for (let i = 0; i < s.length; i++) m.set(r * 80 + c + i, { ch: s.charCodeAt(i), attr }); };
  put(0, 0, " ".repeat(28) + "Korvex SETUP" + " ".repeat(27) + "version 5.0  ", 0x3f);
  put(3, 4, " ".repeat(33) + "SETUP" + " ".repeat(32), 0xe0);
  const labels = ["   LoadHigh to UMB   =", "A: Auto Lock Quickly =", "V: VESA support      =", "M: Mouse calling     =",
    "C: System clock      =", "X: Reserved XMS (MB) =", "H: Hot Key           =", "L: Hot Load Key      =",
    "W: Hot Write Key     =", "N: Reset 8259        =", "G: Load Key          =", "#: Temp path         =",
    "@: QMB full name     ="];
  labels.forEach((l, i) => put(5 + i, 9, l, i === 0 ? 0x4f : 0x1e));
  put(21, 6, "F3", 0x5f); put(21, 8, ": Save and exit   ", 0x1f); put(21, 26, "F4", 0x5f); put(21, 28, ": Exit without save", 0x1f);
  put(24, 0, " ".repeat(50) + "Designed by Ostrand" + " ".repeat(11), 0x3f);
  for (const [r, on] of [[5, 1], [6, 1], [9, 0], [14, 1]]) put(r, 58, on ? " ON " : " OFF", on ? 0x1b : 0x1c);
  put(7, 59, "Auto", 0x1b); put(8, 59, "Mode 4", 0x1b); put(10, 58, "[16]  ", 0x1e); put(15, 59, "QMB", 0x1b);
  put(11, 56, "[  *  ] (37)", 0x1e); put(12, 56, "[  -  ] (4A)", 0x1e); put(13, 56, "[  +  ] (4E)", 0x1e);
  put(16, 32, "C:\\KRX".padEnd(36), 0x0f); put(17, 32, "PIC#".padEnd(36), 0x0f);
  return m;
}
const screenDiff = (s, m) => [...m].filter(([i, e]) => !s.is(Math.floor(i / 80), i % 80, { ch: e.ch, fg: e.attr & 15, bg: e.attr >> 4 }))
  .map(([i]) => `(${Math.floor(i / 80)},${i % 80})`);

// ---- machines -----------------------------------------------------------------

for (const [what, vector] of [["0000:0000", "0000:0000"], ["an IRET", "IRET"]]) {
  test(`no mouse driver and INT 33h at ${what}: the screen comes, the keyboard works`, async (t) => {
    const dos = await start(t, {
      emulator: "dosbox-x", conf: ["[dos]", "int33=false"],
      files: { "VECSET.EXE": testFile("VECSET.EXE") }, autoexec: [`VECSET 33 ${vector}`, "VECSET 33"],
    });
    await ready(dos);
    assert.match(dos.stdout, vector === "IRET" ? /33=F000:[0-9A-F]{4} CF/ : /33=0000:0000/);
    await dos.keys("Down", "Enter");
    await dos.waitText(" OFF", { row: 6, col: 58 });
    const f = await saveAndRead(dos);
    assert.equal(f.cfg, "01000304000100374A4E 16 C:\\KRX PIC#");
  });
}

test("an EGA with a mouse driver: the screen intact, no pointer, the keyboard works", async (t) => {
  const dos = await start(t, { emulator: "dosbox-x", machine: "ega" });
  const m = mainScreen();
  let bad = [];
  await dos.waitScreen((s) => (bad = screenDiff(s, m)).length === 0, { timeout: 20000, what: "the main screen" })
    .catch((e) => assert.fail(`${bad.length} cells differ, first ${bad.slice(0, 6)}\n${e.message}`));
  for (const [x, y] of [[719, 349], [0, 0], [20 * 8, 9 * 14]]) await dos.mouseMove(x, y);
  await dos.mouseDown(0);
  await dos.mouseUp(0);
  await new Promise((r) => setTimeout(r, 300));
  assert.deepEqual(screenDiff(await dos.screen(), m), [], "the screen after the mouse moved and clicked");
  await dos.keys("Down", "Enter");
  await dos.waitText(" OFF", { row: 6, col: 58 });
  const f = await saveAndRead(dos);
  assert.equal(f.cfg, "01000304000100374A4E 16 C:\\KRX PIC#");
});

// ---- texts: what is saved comes back, what KRX.BAT cannot carry is refused ----

const noteOn = (dos, line1, line2) => dos.waitScreen(
  (s) => s.row(11).slice(39, 60).trimEnd() === line1 && s.row(12).slice(39, 60).trimEnd() === line2,
  { timeout: 20000, what: `the window: ${line1} / ${line2}` });

// DOS's command interpreter reads 127 characters of a batch line: the
// resident tool's line with every switch and the longest texts is exactly
// that, and a text that would make it longer is refused.
test("KRX.BAT's line 3 at the longest texts is the 127 characters DOS reads; one character more is refused", async (t) => {
  const t37 = "C:\\" + "T".repeat(34), q37 = "D:\\" + "Q".repeat(34);
  const dos = await start(t, { files: { "KRX\\KRX.CFG": `01010904000000374A4E 16 ${t37} ${q37}` } });
  await ready(dos);
  await dos.waitText(q37, { row: 17, col: 32 });  // one character past the field's 36
  await typeInto(dos, 13, q37.slice(0, 34) + "%%\r");  // 36 typed, 38 in KRX.BAT: each % is written twice
  await noteOn(dos, "Too long for KRX.BAT", "Old value kept");
  await dos.key("Enter");  // only closes the window
  await dos.waitScreen((s) => barRow(s) === 17 && s.row(17).slice(32, 69) === q37 && !s.row(11).includes("KRX.BAT"),
    { what: "the window closed, the old name kept" });
  const { cfg, bat } = await saveAndRead(dos);
  assert.equal(cfg, `01010904000000374A4E 16 ${t37} ${q37}`);
  const line3 = bat.split("\r\n")[2];
  assert.equal(line3, `LH krx4g A V9M4 C N G X16 H37 L4A W4E #${t37} @${q37} %1 %2 %3 %4`);
  assert.equal(line3.length, 127);
});

test("typed texts: a blank, < > | or no temp path refused with the reason; % reaches the tool as typed", async (t) => {
  const dos = await start(t);
  await ready(dos);
  const refused = [["C:\\MY TMP\r", "No blank, <, >, | !!"], ["C:\\A>B|X\r", "No blank, <, >, | !!"], ["\r", "A temp path is needed"]];
  for (const [i, [typed, why]] of refused.entries()) {
    if (i === 0) await typeInto(dos, 12, typed);
    else await dos.key("Enter"), await waitField(dos, 16, ""), await dos.type(typed);
    const s = await noteOn(dos, why, "Old value kept");
    assert.equal(field(s, 16), "C:\\KRX");
    await dos.key("Enter");  // only closes the window
    await dos.waitScreen((s) => barRow(s) === 16 && field(s, 16) === "C:\\KRX" && !s.row(11).includes("!"), { what: "the window closed" });
  }
  await dos.key("Enter");
  await waitField(dos, 16, "");
  await dos.type("C:\\100%\r");
  await waitField(dos, 16, "C:\\100%");
  await dos.key("Down");
  await waitBar(dos, 17);
  await dos.key("Enter");
  await waitField(dos, 17, "");
  await dos.type("%Q\r");
  await waitField(dos, 17, "%Q");
  for (let i = 0; i < 6; i++) await dos.key("Up");
  await waitBar(dos, 11);
  await dos.key("Up");
  await waitBar(dos, 10);
  for (const [typed, shown] of [["|\r", "[16]"], ["\r", "[]  "]]) {
    await dos.key("Enter");
    await dos.waitScreen((s) => s.row(10).slice(58, 62) === "[  ]", { what: "XMS field cleared" });
    await dos.type(typed);
    if (shown === "[16]") await noteOn(dos, "No blank, <, >, | !!", "Old value kept"), await dos.key("Esc");
    await dos.waitText(shown, { row: 10, col: 58 });
  }
  const f = await saveAndRead(dos);
  assert.equal(f.cfg, "01010304000100374A4E  C:\\100% %Q");
  assert.equal(f.bat, batOf("LH krx4g A M4 C G X H37 L4A W4E #C:\\100%% @%%Q %1 %2 %3 %4"));
  assert.deepEqual(await dos.files("C"), [BAT, CFG, PROG]);
});

test("KRX.CFG with empty texts and a %: shown as saved, saved again the same, the tool gets them", async (t) => {
  const cfg = "01010304000100374A4E  C:\\100% ";
  const dos = await start(t, {
    files: { "KRX\\KRX.CFG": cfg, "KRX\\KRX4G.COM": binFile("KRX4G.EXE"), "T.BAT": "@echo off\r\ncd \\KRX\r\nKRXSETUP\r\nCALL KRX.BAT\r\n" },
    run: "CALL T.BAT",
  });
  const s = await waitField(dos, 16, "C:\\100%");
  assert.equal(field(s, 17), "");
  assert.equal(s.row(10).slice(58, 62), "[]  ");
  await dos.key("F3");
  await dos.waitExit();
  assert.equal(text(await dos.readFile(CFG)), cfg);
  assert.equal(text(await dos.readFile(BAT)), batOf("LH krx4g A M4 C G X H37 L4A W4E #C:\\100%%  %1 %2 %3 %4"));
  assert.match(dos.stdout.replace(/\r/g, ""), /stand-in, started with: A M4 C G X H37 L4A W4E #C:\\100%\n/);
});

// Bytes from 80h are characters (82h is é in code page 437, A4h the lead byte of
// a two-byte Chinese name): a name that starts with one is shown, saved, and
// handed to the resident tool with its @ switch.
test("a QMB name typed as Alt+130 TUDE: saved, and KRX.BAT gives it with its @ switch", async (t) => {
  const dos = await start(t);
  await ready(dos);
  await typeInto(dos, 13, "");
  await dos.keyDown("LAlt");
  await dos.keys("KP_1", "KP_3", "KP_0");
  await dos.keyUp("LAlt");
  await dos.type("TUDE\r");
  await waitField(dos, 17, "\x82TUDE");
  const f = await saveAndRead(dos);
  assert.equal(f.cfg, "01010304000100374A4E 16 C:\\KRX \x82TUDE");
  assert.equal(f.bat, batOf("LH krx4g A M4 C G X16 H37 L4A W4E #C:\\KRX @\x82TUDE %1 %2 %3 %4"));
});

for (const name of ["\x82TUDE.QMB", "\xA4\xA4\xB6W.QMB"]) {
  test(`KRX.CFG naming ${JSON.stringify(name)}: shown, saved the same, and the resident tool gets it`, async (t) => {
    const cfg = `01010304000100374A4E 16 C:\\TMP ${name}`;
    const dos = await start(t, {
      files: { "KRX\\KRX.CFG": cfg, "KRX\\KRX4G.COM": binFile("KRX4G.EXE"), "T.BAT": "@echo off\r\ncd \\KRX\r\nKRXSETUP\r\nCALL KRX.BAT\r\n" },
      run: "CALL T.BAT",
    });
    const s = await waitField(dos, 17, name);
    assert.equal(field(s, 16), "C:\\TMP");
    await dos.key("F3");
    await dos.waitExit();
    assert.equal(text(await dos.readFile(CFG)), cfg);
    assert.equal(text(await dos.readFile(BAT)), batOf(`LH krx4g A M4 C G X16 H37 L4A W4E #C:\\TMP @${name} %1 %2 %3 %4`));
    // The console's copy drops bytes from 80h: the screen shows what the tool got.
    await dos.waitText(`stand-in, started with: A M4 C G X16 H37 L4A W4E #C:\\TMP @${name}`);
  });
}

test("KRX.CFG with a redirection in a path: the default is used and the window says so", async (t) => {
  const dos = await start(t, { files: { "KRX\\KRX.CFG": "01000304000100374A4E 8 C:\\A>B|X Q" } });
  const s = await noteOn(dos, "Bad field in KRX.CFG", "Default used");
  assert.equal(field(s, 16), "C:\\KRX");
  assert.equal(field(s, 17), "Q");
  await dos.key("Down");  // closes the window and does nothing else
  await dos.waitScreen((s) => barRow(s) === 5 && !s.row(11).includes("KRX.CFG"), { what: "the window gone at the next key" });
  const f = await saveAndRead(dos);
  assert.equal(f.cfg, "01000304000100374A4E 8 C:\\KRX Q");
  assert.equal(f.bat, batOf("LH krx4g M4 C G X8 H37 L4A W4E #C:\\KRX @Q %1 %2 %3 %4"));
});

test("control keys typed into a text field are not taken", async (t) => {
  const dos = await start(t);
  await ready(dos);
  await typeInto(dos, 13, "A\tB\x1bC");
  await dos.combo("LCtrl", "A");
  await dos.type("D\r");
  await waitField(dos, 17, "ABCD");
  const f = await saveAndRead(dos);
  assert.equal(f.cfg, "01010304000100374A4E 16 C:\\KRX ABCD");
});

test("a TEMP with a blank is not taken: the program's directory is the temp path", async (t) => {
  const dos = await start(t, { autoexec: ["set TEMP=C:\\MY TMP"] });
  await waitField(dos, 16, "C:\\KRX");
  const f = await saveAndRead(dos);
  assert.equal(f.cfg, DEFAULT_CFG);
});

test("in a root directory the temp path is the drive's root, C:\\", async (t) => {
  const dos = await startDos(t, { c: { "KRXSETUP.EXE": EXE }, autoexec: ["set TEMP="], run: "C:\\KRXSETUP.EXE" });
  await waitField(dos, 16, "C:\\");
  await dos.key("F3");
  assert.equal(await dos.waitExit(), 0);
  assert.equal(text(await dos.readFile("C:\\KRX.CFG")), "01010304000100374A4E 16 C:\\ PIC#");
  assert.equal(text(await dos.readFile("C:\\KRX.BAT")), batOf("LH krx4g A M4 C G X16 H37 L4A W4E #C:\\ @PIC# %1 %2 %3 %4"));
});

// ---- the pointer's glyphs, the capture, the files --------------------------------

test("a refused directory leaves the pointer's characters as they were", async (t) => {
  const dir = "C:\\ABCDEFGH\\ABCDEFGH\\ABCD\\";  // 26 characters
  const dos = await startDos(t, {
    emulator: "dosbox-x",
    c: { [dir.slice(3) + "KRXSETUP.EXE"]: EXE, "G.TXT": "GLYPHS:\xDB\xDC\xDD\xDE:END\r\n", "T.BAT": `@echo off\r\n${dir}KRXSETUP.EXE\r\ntype G.TXT\r\n` },
    run: "CALL T.BAT",
  });
  await dos.waitExit();
  const s = await dos.waitText("GLYPHS:");
  assert.match(s.text(), /at most 21 characters/);
  const { row, col } = s.find("GLYPHS:");
  for (let i = 0; i < 4; i++) assert.ok(s.is(row, col + 7 + i, { ch: 0xdb + i, fg: 7, bg: 0 }), `character ${(0xdb + i).toString(16)} as the font has it`);
});

test("a pointing device's bytes during a hot-key capture are not the key; the BIOS still gets the keys", async (t) => {
  const dos = await start(t, { emulator: "dosbox-x", files: { "AUXBYTE.EXE": testFile("AUXBYTE.EXE") }, autoexec: ["AUXBYTE"] });
  await ready(dos);
  await open(dos, 9);
  await dos.waitText("Press this Key ...", { row: 11, col: 39 });
  await new Promise((r) => setTimeout(r, 1500));  // the device's byte 2Ch (Z) goes by three times
  await dos.key("Q");
  await dos.waitText("[  Q  ] (10)", { row: 13, col: 56 });
  await dos.key("Down");
  await waitBar(dos, 14);
  const f = await saveAndRead(dos);
  assert.equal(f.cfg, "01010304000100374A10 16 C:\\KRX PIC#");
});

for (const [what, floppy, failed, reason] of [
  ["a read-only KRX.BAT", { readOnly: ["KRX/KRX.BAT"] }, "KRX.BAT", "Permission denied"],
  ["a read-only KRX.CFG", { readOnly: ["KRX/KRX.CFG"] }, "KRX.CFG", "Permission denied"],
  ["a full disk", { size: 360, free: 0 }, "KRX.CFG", "Disk full"],
]) {
  test(`${what}: reported at the exit with exit code 2, no temporary file, the old file whole`, async (t) => {
    const oldCfg = "00000304000100374A4E 16 A:\\OLD PIC#", oldBat = "@old\r\n";
    const image = makeFloppy({ files: { "KRX\\KRXSETUP.EXE": EXE, "KRX\\KRX.CFG": oldCfg, "KRX\\KRX.BAT": oldBat }, ...floppy });
    const dos = await startDos(t, { images: [{ drive: "A", bytes: image }], run: "A:\\KRX\\KRXSETUP.EXE" });
    await dos.waitText("A:\\OLD", { row: 16, col: 32 });
    await dos.keys("Enter", "F3");  // LoadHigh on: the new KRX.CFG differs from the old
    await dos.waitText("Disk ERROR !!", { row: 11 });
    assert.equal(await dos.waitExit(), 2);
    const s = await dos.waitText(`KRXSETUP could not write A:\\KRX\\${failed} (${reason}).`);
    assert.equal(s.find("KRXSETUP could not").row, 0);
    const files = floppyFiles(await dos.readImage(0));
    assert.deepEqual(Object.keys(files).filter((n) => n.startsWith("KRX/")).sort(), ["KRX/KRX.BAT", "KRX/KRX.CFG", "KRX/KRXSETUP.EXE"]);
    assert.equal(text(files["KRX/KRX.BAT"]), oldBat);
    assert.equal(text(files["KRX/KRX.CFG"]), failed === "KRX.BAT" ? "01000304000100374A4E 16 A:\\OLD PIC#" : oldCfg);
  });
}

// A directory left under the temporary file's name: the message names it.
for (const [file, tmp] of [["KRX.CFG", "KRX.CF$"], ["KRX.BAT", "KRX.BA$"]]) {
  test(`a directory ${tmp} in the way of ${file}: the message names it, exit code 2`, async (t) => {
    const dos = await start(t, { files: { [`KRX\\${tmp}\\`]: "" } });
    await ready(dos);
    await dos.key("F3");
    await dos.waitText("Disk ERROR !!", { row: 11 });
    assert.equal(await dos.waitExit(), 2);
    await dos.waitText(`KRXSETUP could not write C:\\KRX\\${file} (C:\\KRX\\${tmp} is in the way).`, { row: 0 });
    assert.equal(text(await dos.readFile(CFG)), file === "KRX.CFG" ? null : DEFAULT_CFG);
    assert.equal(await dos.readFile(BAT), null);
  });
}

// DOSBox-X gives a byte read from the controller's port to only one reader; the
// capture takes its bytes where the BIOS reads them, so both always get them.
for (let i = 1; i <= 3; i++) {
  test(`DOSBox-X, try ${i}: a captured F3 also saves; after a captured right Ctrl, Down moves the bar`, async (t) => {
    for (const [key, then] of [["F3", null], ["RCtrl", "Down"]]) {
      const dos = await start(t, { emulator: "dosbox-x" });
      await ready(dos);
      await open(dos, 9);
      await dos.waitText("Press this Key ...", { row: 11, col: 39 });
      await dos.key(key);
      if (key === "F3") {
        assert.equal(await dos.waitExit({ timeout: 10000 }), 0);
        assert.equal(text(await dos.readFile(CFG)), "01010304000100374A3D 16 C:\\KRX PIC#");
      } else {
        await dos.waitText("[Ctrl ] (1D)", { row: 13, col: 56 });
        await dos.keys(then, then);
        await waitBar(dos, 15);
      }
      await dos.close();
    }
  });
}
