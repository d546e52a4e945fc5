// The platform layer in the emulator, through its proof program: each
// subcommand of PROOF.EXE (tests/dos/proof) uses a group of services and writes
// what it saw to RESULT.TXT in the current directory.
import { test } from "node:test";
import assert from "node:assert/strict";
import { startDos, testFile } from "./lib/index.mjs";

const PROOF = testFile("PROOF.EXE");
const text = (bytes) => (bytes ? Buffer.from(bytes).toString("latin1") : null);

/** Runs "PROOF.EXE <args>" (from C:\ unless autoexec says otherwise). */
function proof(t, args, { c = {}, autoexec = [] } = {}) {
  return startDos(t, { c: { "PROOF.EXE": PROOF, ...c }, autoexec, run: `PROOF.EXE ${args}` });
}

/** The exit code and the lines of RESULT.TXT once the program has ended. */
async function result(dos, where = "C:\\RESULT.TXT") {
  const rc = await dos.waitExit();
  const log = text(await dos.readFile(where));
  assert.ok(log !== null, `${where} written`);
  assert.ok(log.endsWith("end\r\n"), `lines end in CR LF, the last is "end":\n${log}`);
  return { rc, lines: log.split("\r\n").slice(0, -1) };
}

test("files: create, append, read back, directories, searches and their errors", async (t) => {
  const dos = await proof(t, "files");
  const { rc, lines } = await result(dos);
  assert.equal(rc, 7);
  assert.deepEqual(lines, [
    "create: ok 0",
    "write: ok 0",
    "open update: ok 0",
    "seek end: ok 7",
    "append: ok 0",
    "read: ok 14",
    "text: hello\r",
    "world\r",
    "mkdir: ok 0",
    "mkdir again: error 5 (Permission denied)",
    "found A.DAT 0",
    "found B.DAT 0",
    "find end: error 18 (No more files)",
    "find none: error 18 (No more files)",
    "remove: ok 0",
    "remove missing: error 2 (No such file or directory)",
    "open missing: error 3 (No such file or directory)",
    "open missing file: error 2 (No such file or directory)",
    "create in missing dir: error 3 (No such file or directory)",
    "read bad handle: error 6 (Bad file number)",
    "end",
  ]);
  assert.equal(text(await dos.readFile("C:\\P.TXT")), "hello\r\nworld\r\n");
  assert.deepEqual((await dos.files()).filter((f) => f.startsWith("C:\\SUB\\")), ["C:\\SUB\\B.DAT"]);
});

test("env: variables, the program's own path and the search along PATH give full paths", async (t) => {
  // Run from C:\WORK, so a file found in the current directory must come back
  // with that directory.
  const dos = await proof(t, "env", {
    c: { "WORK\\PROOF.EXE": PROOF, "BIN\\FINDME.COM": "x", "WORK\\X.TXT": "" },
    autoexec: ["set PATH=Z:\\;;C:\\NOWHERE;C:\\BIN", "cd \\WORK"],
  });
  const { lines } = await result(dos, "C:\\WORK\\RESULT.TXT");
  assert.deepEqual(lines, [
    "env PATH=Z:\\;;C:\\NOWHERE;C:\\BIN (22)",
    "env cut: Z:\\ (22)",
    "prog 1 C:\\WORK\\PROOF.EXE",
    "search PROOF.EXE 1 C:\\WORK\\PROOF.EXE",
    "search FINDME.COM 1 C:\\BIN\\FINDME.COM",
    "search NONE.COM 0",
    "end",
  ]);

  const unset = await proof(t, "env KRXNONE");
  assert.deepEqual((await result(unset)).lines.slice(0, 2), ["env KRXNONE: unset", "env cut: - (-1)"]);
});

test("cmd: a command line through the interpreter, and an interpreter that is not there", async (t) => {
  const input = new Uint8Array([0, 1, 2, 0x1a, 0xff, 13, 10]);
  const dos = await proof(t, "cmd copy IN.DAT OUT.DAT", { c: { "IN.DAT": input } });
  assert.deepEqual((await result(dos)).lines, ["cmd 0", "end"]);
  assert.deepEqual(await dos.readFile("C:\\OUT.DAT"), input);

  const none = await proof(t, "cmd copy IN.DAT OUT.DAT", { c: { "IN.DAT": input }, autoexec: ["set COMSPEC=C:\\NOSHELL.COM"] });
  assert.deepEqual((await result(none)).lines, ["cmd -2", "end"]);
  assert.equal(await none.exists("C:\\OUT.DAT"), false);
});

test("replace: the program started in place of this one gets its tail and its exit code is passed on", async (t) => {
  const dos = await proof(t, "replace C:\\BIN\\PROOF.EXE env KRXVAR", {
    c: { "BIN\\PROOF.EXE": PROOF },
    autoexec: ["set KRXVAR=passed on"],
  });
  const { rc, lines } = await result(dos);
  assert.equal(rc, 7, "the child's exit code, not the parent's 3");
  assert.deepEqual(lines.slice(0, 3), ["env KRXVAR=passed on (9)", "env cut: pas (9)", "prog 1 C:\\BIN\\PROOF.EXE"]);

  const missing = await proof(t, "replace C:\\NONE.EXE x");
  await missing.waitText("replace failed: No such file or directory");
  assert.equal(await missing.waitExit(), 3);
});

test("screen: text at its cells in its attributes, a saved rectangle put back elsewhere", async (t) => {
  const dos = await proof(t, "screen");
  await dos.waitText("READY", { row: 24, col: 0 });
  // Attribute C7h: the program leaves blinking on, so the background reads
  // as red (4), not bright red, and the glyph blinks: wait for a shown phase.
  const formatted = "x|  -42|7   |BEEF|Q|%";
  const s = await dos.waitScreen((s) => s.row(6).startsWith("  " + formatted) && s.row(7).slice(23, 27) === "next");
  const cells = (row, col, str, colours) =>
    [...str].forEach((ch, i) =>
      assert.ok(s.is(row, col + i, { ch: ch.charCodeAt(0), ...colours }), `${JSON.stringify(ch)} at ${row},${col + i}: ${JSON.stringify(s.cell(row, col + i))}`),
    );
  cells(4, 9, "zzz", { fg: 0, bg: 7 });
  cells(6, 2, formatted, { fg: 7, bg: 4 });
  cells(7, 23, "next", { fg: 7, bg: 4 }); // "\n" goes down and keeps the column
  cells(9, 19, "AB", { fg: 14, bg: 1 });
  cells(9, 21, " ", { bg: 0 });
  cells(10, 19, "   ", { bg: 0 });
  cells(23, 0, "col 1 row 24", { fg: 10, bg: 0 });
  cells(24, 0, "READY", { fg: 10, bg: 0 });
  assert.equal(s.row(5).trim(), "", "the rectangle's lower row was blank");
  await dos.key("Enter");
  assert.equal(await dos.waitExit(), 7);
});

test("keys: an extended key without echo, a key with echo, a line with Backspace and Left", async (t) => {
  const dos = await proof(t, "keys");
  await dos.waitText("keys:", { row: 0, col: 0 });
  await dos.key("F1");
  await dos.type("x");
  await dos.waitText("line:", { row: 2, col: 0 });
  // Room for 5: "abc", Backspace, "d", Left (erases too), then more than fits.
  await dos.type("abc\bd");
  await dos.key("Left");
  await dos.type("efghij\r");
  await dos.waitText("DONE", { row: 4, col: 0 });
  const { lines } = await result(dos);
  assert.deepEqual(lines, ["getch 0 59 getche 120", "line 5 [abefg]", "end"]);
  const s = await dos.screen();
  assert.equal(s.row(0).trimEnd(), "keys:x", "F1 echoes nothing, x is echoed");
  assert.equal(s.row(2).trimEnd(), "line:abefg");
});

test("mouse: the handler is called on movement and clicks and the main loop's sums survive", async (t) => {
  const dos = await proof(t, "mouse");
  await dos.waitText("MOUSE READY");
  for (let i = 0; i < 20; i++) await dos.mouseMove(20 + i * 24, 20 + i * 14);
  await dos.click(320, 160, 0);
  await dos.click(480, 320, 1); // text mode: the driver counts 640 x 200
  await dos.key("Enter");
  const { lines } = await result(dos);
  const m = /^events (\d+) mask ([0-9A-F]+) x (\d+) y (\d+) b (\d+) sums (\w+)$/.exec(lines[0]);
  assert.ok(m, lines[0]);
  const [, events, mask, x, y, b, sums] = m;
  assert.ok(Number(events) >= 5, `events ${events}`);
  assert.equal(mask, "1F", "moves, left and right presses and releases");
  assert.deepEqual([x, y, b], ["480", "160", "0"]);
  assert.equal(sums, "ok");
});

test("tick: the handler counts while hooked and the old vector comes back", async (t) => {
  const dos = await proof(t, "tick");
  const { lines } = await result(dos);
  assert.equal(lines[0], "hooked 1");
  const m = /^ticks (\d+) restored (\d)$/.exec(lines[1]);
  assert.ok(m, lines[1]);
  // 1.5 s of waits at 18.2 ticks a second.
  assert.ok(Number(m[1]) >= 18 && Number(m[1]) <= 40, `ticks ${m[1]}`);
  assert.equal(m[2], "1");
});

test("mem and tone: a 64 KB block, far copies, BIOS and VGA memory, ports, the speaker", async (t) => {
  const mem = await proof(t, "mem");
  assert.deepEqual((await result(mem)).lines, [
    "alloc 1",
    "far 5A A5 5A5A",
    "huge 0",
    "bios cols 80 vga rom AA55",
    "a000 3C",
    "crtc index E",
    "end",
  ]);
  const tone = await proof(t, "tone");
  assert.deepEqual((await result(tone)).lines, ["spk 0", "end"]);
  const bad = await proof(t, "nonsense");
  assert.deepEqual((await result(bad)).lines, ["usage", "end"]);
});
