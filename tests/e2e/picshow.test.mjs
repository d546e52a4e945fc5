// picshow in the emulator: the picture on every adapter, compared pixel by
// pixel through the palette, and the switches, waits and exit codes.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { startDos, binFile, testFile, outDir } from "./lib/index.mjs";

// A picture as picart drew it: "PIX1", width, height, depth, 8-bit palette, pixels.
function pix(name) {
  const b = fs.readFileSync(path.join(outDir, "tests", "pics", `${name}.pix`));
  return {
    width: b.readUInt16LE(4),
    height: b.readUInt16LE(6),
    depth: b.readUInt16LE(8),
    rgb8: new Uint8Array(b.subarray(10, 778)),
    palette: Uint8Array.from(b.subarray(10, 778), (v) => v >> 2),
    pixels: new Uint8Array(b.subarray(778)),
  };
}
const title = pix("title"), logo = pix("logo"), test8 = pix("test8"), test4 = pix("test4"), test1 = pix("test1");

function crop(p, width, height) {
  const pixels = new Uint8Array(width * height);
  for (let y = 0; y < height; y++) pixels.set(p.pixels.subarray(y * p.width, y * p.width + width), y * width);
  return { ...p, width, height, pixels };
}
function withPalette(p, rgb6) {
  return { ...p, palette: Uint8Array.from(rgb6) };
}
// Black and white as CGA and colour 15 of the VGA show it (Hercules: grey).
const mono = (p, lit = 63) => withPalette(p, [0, 0, 0, lit, lit, lit]);
// The EGA shows each colour as its six-bit palette value allows: the program
// rounds each 8-bit component to one of four levels (0-51, 52-119, 120-187,
// 188-255), which the EGA shows as 0, 1/3, 2/3 and full.
function egaPalette(p) {
  const level = (v) => (v <= 0x33 ? 0 : v <= 0x77 ? 1 : v <= 0xbb ? 2 : 3);
  return withPalette(p, Array.from(p.rgb8.subarray(0, 48), (v) => level(v) * 21));
}
// Rows from y on, placed where they are on the screen (the shell's prompt
// overwrites the top rows of a screen left in graphics).
function rowsFrom(p, y) {
  return { ...p, height: p.height - y, pixels: p.pixels.subarray(y * p.width) };
}

const TEXT_SHOT = {
  ega: [640, 350], hercules: [640, 350], vgaonly: [720, 400],
  "dosbox-x hercules": [720, 350], "dosbox-x mda": [720, 350],
};
// After the run the screen is a text mode again (80x25 of the machine's font).
async function expectTextMode(dos) {
  const machine = dos.machine ?? dos.options.machine;
  const [w, h] = TEXT_SHOT[`${dos.emulator} ${machine}`] ?? TEXT_SHOT[machine] ?? [640, 400];
  await dos.waitShot((s) => s.width === w && s.height === h, { what: () => `a ${w}x${h} text screen` });
}

const programs = {
  "PICSHOW.EXE": () => binFile("PICSHOW.EXE"),
  "KRXSC.EXE": () => binFile("KRXSC.EXE"),
  "LOGO.EXE": () => binFile("LOGO.EXE"),
  "PIC8.EXE": () => testFile("PIC8.EXE"),
  "PIC4.EXE": () => testFile("PIC4.EXE"),
  "PIC1.EXE": () => testFile("PIC1.EXE"),
  "PICBARE.EXE": () => testFile("PICBARE.EXE"),
};
async function run(t, machine, cmd, extra = {}) {
  const exe = cmd.split(" ")[0];
  return startDos(t, { machine, c: { [exe]: programs[exe](), ...extra.c }, run: cmd, ...extra });
}

// Shows the picture, takes a key, checks the exit code and the text mode.
async function shows(t, machine, cmd, expected, opts = {}) {
  const dos = await run(t, machine, cmd);
  await dos.expectPicture(expected, opts);
  await dos.key("Enter");
  assert.equal(await dos.waitExit(), 13);
  await expectTextMode(dos);
}

test("the title on each super VGA: VESA window, Tseng and Paradise banks", async (t) => {
  for (const machine of ["svga_s3", "svga_et4000", "svga_paradise"])
    await t.test(machine, (t) => shows(t, machine, "PICSHOW.EXE", title));
});

test("the distribution's logo programs as the installer starts them", async (t) => {
  for (const [cmd, picture] of [["KRXSC.EXE /W3 /FAD", title], ["LOGO.EXE /W3 /FAD", logo]])
    await t.test(cmd, async (t) => {
      const dos = await run(t, "svga_s3", cmd);
      await dos.expectPicture(picture, { timeout: 20000 });
      assert.equal(await dos.waitExit({ timeout: 30000 }), 0);
      await expectTextMode(dos);
    });
});

// Coded rows no encoder of ours writes, decoded as the format says: runs cut
// at the row end (the rest dropped), runs of length 0, single literals
// between runs, and every run length, on the banked, windowed and clipped
// modes.  The title's program with its data replaced.
function oddlyCoded() {
  const { width, height } = title;
  let seed = 12345;
  const rand = (n) => ((seed = (seed * 1103515245 + 12345) >>> 0) >>> 8) % n;
  const data = [], pixels = new Uint8Array(width * height);
  for (let y = 0, at = 0; y < height; y++) {
    for (let count = 0; count < width; ) {
      const kind = rand(16);
      if (kind === 0) data.push(0xc0, rand(256));  // nothing written
      else if (kind < 4) {
        const v = rand(0xc0);
        data.push(v);
        pixels[at++] = v, count++;
      } else {
        const n = kind < 10 ? 1 + rand(6) : 1 + rand(63), v = rand(256), k = Math.min(n, width - count);
        data.push(0xc0 | n, v);
        pixels.fill(v, at, at + k), at += k, count += k;
      }
    }
  }
  const exe = Buffer.from(binFile("PICSHOW.EXE"));
  const start = 64 + exe.readUInt16LE(64 + 0x09);
  const file = Buffer.concat([exe.subarray(0, start), Buffer.from(data)]);
  file.writeUInt16LE(file.length % 512, 2);
  file.writeUInt16LE(Math.ceil(file.length / 512), 4);
  return { file: new Uint8Array(file), picture: { ...title, pixels } };
}

test("oddly coded rows: cut runs, empty runs, literals, every length", async (t) => {
  const { file, picture } = oddlyCoded();
  for (const [machine, expected, opts] of [
    ["svga_s3", picture, {}],
    ["svga_et4000", picture, {}],
    ["vgaonly", crop(picture, 320, 200), { screenWidth: 320, screenHeight: 200 }],
  ])
    await t.test(machine, async (t) => {
      const dos = await startDos(t, { machine, c: { "ODD.EXE": file }, run: "ODD.EXE" });
      await dos.expectPicture(expected, opts);
      await dos.key("Enter");
      assert.equal(await dos.waitExit(), 13);
    });
});

test("plain VGA: the title cut to 320x200 in mode 13h, 16 colours in mode 12h", async (t) => {
  await t.test("mode 13h", (t) =>
    shows(t, "vgaonly", "PICSHOW.EXE", crop(title, 320, 200), { screenWidth: 320, screenHeight: 200 }));
  await t.test("mode 12h", (t) =>
    shows(t, "vgaonly", "PIC4.EXE", test4, { screenWidth: 640, screenHeight: 480 }));
  await t.test("small 256-colour picture, whole", (t) =>
    shows(t, "vgaonly", "PIC8.EXE", test8, { screenWidth: 320, screenHeight: 200 }));
});

test("EGA: 16 colours through the EGA palette registers", async (t) => {
  await t.test("plain", (t) =>
    shows(t, "ega", "PIC4.EXE /EGA", egaPalette(test4), { screenWidth: 640, screenHeight: 350 }));
  // No fade on the EGA: the colours are there at once.
  await t.test("/FAD ignored", (t) =>
    shows(t, "ega", "PIC4.EXE /EGA /FAD", egaPalette(test4), { screenWidth: 640, screenHeight: 350 }));
});

test("CGA and Hercules: the monochrome picture in interleaved rows", async (t) => {
  await t.test("cga", (t) => shows(t, "cga", "PIC1.EXE /CGA", mono(test1), { screenWidth: 640, screenHeight: 200 }));
  await t.test("hercules", (t) =>
    shows(t, "hercules", "PIC1.EXE /HER", mono(test1, 42), { screenWidth: 720, screenHeight: 348 }));
  await t.test("mono on VGA shows colour 15", (t) =>
    shows(t, "svga_s3", "PIC1.EXE", mono(test1), { screenWidth: 640, screenHeight: 480 }));
});

test("override switches: the later adapter wins, chipsets need 256 colours", async (t) => {
  await t.test("/PAR then /VGA gives mode 13h", (t) =>
    shows(t, "svga_s3", "PICSHOW.EXE /par/vga", crop(title, 320, 200), { screenWidth: 320, screenHeight: 200 }));
  await t.test("/EGA then /VGA gives mode 12h", (t) =>
    shows(t, "svga_s3", "PIC4.EXE /EGA /VGA", test4, { screenWidth: 640, screenHeight: 480 }));
  await t.test("/TNG with 16 colours gives plain VGA", (t) =>
    shows(t, "svga_et4000", "PIC4.EXE /TNG", test4, { screenWidth: 640, screenHeight: 480 }));
  await t.test("/TNG on the Tseng card", (t) => shows(t, "svga_et4000", "PICSHOW.EXE /TNG", title));
  await t.test("/VSA on the S3", (t) => shows(t, "svga_s3", "PICSHOW.EXE /VSA", title));
  // The tail shares its buffer with the VESA information: a "VBE2" left there
  // must not make the BIOS fill 512 bytes.
  await t.test("a tail starting VBE2", (t) => shows(t, "svga_s3", "PICSHOW.EXE VBE2 /FAD", title));
});

test("an adapter that cannot show the picture: message, exit code 2, text mode", async (t) => {
  for (const [machine, cmd] of [
    ["svga_s3", "PICSHOW.EXE /CGA"],
    ["svga_s3", "PICSHOW.EXE /EGA"],
    ["svga_s3", "PIC4.EXE /HER"],
    ["svga_et4000", "PICSHOW.EXE /VSA"],
    ["svga_s3", "PICBARE.EXE"],  // the program without a picture
  ])
    await t.test(cmd + " on " + machine, async (t) => {
      const dos = await run(t, machine, cmd);
      await dos.waitText("Inappropriate video card.");
      assert.equal(await dos.waitExit(), 2);
      assert.ok(!(await dos.screen()).text().includes("Command line display overrides:"));
    });
});

// The cards before the VGA, as the emulators offer them (DOSBox-X also has
// the MDA); each has no super-VGA probe to answer.
const OLD_CARDS = [["dosbox", "ega"], ["dosbox", "cga"], ["dosbox", "hercules"], ["dosbox-x", "hercules"], ["dosbox-x", "mda"]];

test("the 256-colour logos on EGA, CGA, Hercules and MDA: refused, exit code 2, text mode", async (t) => {
  for (const [emulator, machine] of OLD_CARDS)
    for (const cmd of ["KRXSC.EXE /W2", "LOGO.EXE /W3 /FAD", "KRXSC.EXE"])
      await t.test(`${cmd} on ${emulator} ${machine}`, async (t) => {
        const dos = await run(t, machine, cmd, { emulator });
        assert.equal(await dos.waitExit({ timeout: 20000 }), 2);
        assert.match(dos.stdout, /Inappropriate video card\.\r\n/);
        await expectTextMode(dos);
      });
});

// DOSBox-X's Hercules shows its lit pixels green.
const green = (p) => withPalette(p, [0, 0, 0, 0, 38, 0]);

// The Tandy (DOSBox) and DOSBox-X's CGA, Hercules and MDA have RAM at A000h,
// where an EGA's memory would be; only the EGA BIOS's answer tells an EGA.
test("no switch on the older cards: the EGA found through its BIOS, CGA and Hercules as before", async (t) => {
  const ega = { screenWidth: 640, screenHeight: 350 }, cga = { screenWidth: 640, screenHeight: 200 };
  const herc = { screenWidth: 720, screenHeight: 348 };
  for (const [emulator, machine, cmd, picture, opts] of [
    ["dosbox", "ega", "PIC4.EXE", egaPalette(test4), ega],
    ["dosbox-x", "ega", "PIC4.EXE", egaPalette(test4), ega],
    ["dosbox", "ega", "PIC1.EXE", mono(test1), ega],  // mode 10h, colour 15
    ["dosbox", "cga", "PIC1.EXE", mono(test1), cga],
    ["dosbox", "tandy", "PIC1.EXE", mono(test1), cga],
    ["dosbox", "hercules", "PIC1.EXE", mono(test1, 42), herc],
    ["dosbox-x", "hercules", "PIC1.EXE", green(test1), herc],
  ])
    await t.test(`${cmd} on ${emulator} ${machine}`, async (t) => {
      const dos = await run(t, machine, cmd, { emulator });
      await dos.expectPicture(picture, opts);
      await dos.key("Enter");
      assert.equal(await dos.waitExit(), 13);
      await expectTextMode(dos);
    });
  for (const machine of ["cga", "hercules"])
    await t.test(`PIC4.EXE on ${machine}: 16 colours refused`, async (t) => {
      const dos = await run(t, machine, "PIC4.EXE");
      assert.equal(await dos.waitExit(), 2);
      assert.match(dos.stdout, /Inappropriate video card\./);
    });
});

// A mode is drawn only when the BIOS says it stands (the Hercules graphics
// page, which has no BIOS mode, when its 32 KB are there): a card without the
// mode, found or forced, gets the text mode back, the message and exit code 2,
// not its old screen waiting for a key.
test("a mode that did not take: text mode, the message, exit code 2", async (t) => {
  for (const [emulator, machine, cmd] of [
    ["dosbox", "tandy", "PIC4.EXE"],
    ["dosbox-x", "hercules", "PIC4.EXE"],
    ["dosbox-x", "mda", "PIC1.EXE"],  // its retrace bit toggles, but it has no graphics page
    ["dosbox-x", "mda", "PIC4.EXE"],
    ["dosbox-x", "mda", "PIC1.EXE /HER"],
    ["dosbox", "svga_s3", "PIC1.EXE /HER"],
    ["dosbox", "vgaonly", "PICSHOW.EXE /PAR"],
    ["dosbox", "svga_s3", "PICSHOW.EXE /TNG"],
  ])
    await t.test(`${cmd} on ${emulator} ${machine}`, async (t) => {
      const dos = await run(t, machine, cmd, { emulator });
      assert.equal(await dos.waitExit({ timeout: 20000 }), 2);
      assert.match(dos.stdout, /Inappropriate video card\.\r\n/);
      await expectTextMode(dos);
    });
});

// The file as DOS loads it: the stack right in front of the picture data is
// zeros, not the linker's padding, and the header words match the picture.
test("the program file: header words, a zero stack in front of the data", () => {
  const bytes = binFile("PICSHOW.EXE");
  const exe = Buffer.from(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const image = exe.subarray(64);
  const dataOffset = image.readUInt16LE(0x09);
  assert.deepEqual([0x0b, 0x0d, 0x11].map((o) => image.readUInt16LE(o)), [title.width, title.height, 8]);
  assert.equal(exe.readUInt16LE(0x10), 0x200, "SP");
  assert.equal(exe.readUInt16LE(0x0e) * 16 + 0x200, dataOffset, "SS:SP at the data");
  assert.deepEqual([...new Set(image.subarray(dataOffset - 512, dataOffset))], [0]);
});

// The program file cut at the start of a row: the rows it holds, and black
// where the data ends.  LOGO.EXE runs first, so that the memory the cut copy
// is loaded into holds another picture's data past the file's end.
test("a cut copy of the program draws only the rows its file holds", async (t) => {
  const exe = binFile("KRXSC.EXE");
  const image = Buffer.from(exe.buffer, exe.byteOffset + 64);
  assert.equal(image.readUInt16LE(0x13), 2, "run-length coded");
  const lineBytes = image.readUInt16LE(0x0f), keep = 240;
  let pos = image.readUInt16LE(0x09);
  for (let row = 0; row < keep; row++)
    for (let count = 0; count < lineBytes; ) {
      const b = image[pos++];
      if (b >= 0xc0) pos++;
      count += b >= 0xc0 ? Math.min(b & 0x3f, lineBytes - count) : 1;
    }
  const dos = await startDos(t, {
    machine: "svga_s3",
    c: { "LOGO.EXE": binFile("LOGO.EXE"), "CUT.EXE": exe.slice(0, 64 + pos) },
    autoexec: ["LOGO.EXE /W0"],
    run: "CUT.EXE",
  });
  const pixels = title.pixels.map((v, i) => (i < keep * title.width ? v : 0));
  await dos.expectPicture({ ...title, pixels });
  await dos.key("Enter");
  assert.equal(await dos.waitExit(), 13);
});

test('"?" shows the help, "/VER" the version field; both end with 0 and no mode set', async (t) => {
  await t.test("?", async (t) => {
    const dos = await run(t, "svga_s3", "PICSHOW.EXE x?");
    const s = await dos.waitText("       /FAD - Fade in and out (VGA only)");
    assert.equal(await dos.waitExit(), 0);
    const help = s.find("       Command line display overrides:");
    assert.ok(help, s.toString());
    const svga = " super VGA 640 by 480 - 512K or better";
    const lines = [
      "Command line display overrides:", "/CGA - CGA card", "/EGA - EGA card",
      "/VGA - VGA and super VGA cards", "/HER - Hercules monochrome card",
      `/PAR - Paradise${svga}`, `/OAK - Oak Technologies${svga}`, `/ATI - ATI${svga}`,
      `/TRI - Trident 8900${svga}`, `/TNG - Tseng Labs 4000${svga}`, "/VSA - VESA 640 by 480 - 512K or better",
      "/VER - Displays version information", "/DIS - Disables return to text mode",
      "/Wnn - Wait nn seconds (00-99) and then exit", "/KEY - Allows /Wnn switch to be interrupted by a keypress",
      "/FAD - Fade in and out (VGA only)",
    ];
    lines.forEach((l, i) => assert.equal(s.row(help.row + i).trimEnd(), `       ${l}`));
  });
  await t.test("/VER", async (t) => {
    const dos = await run(t, "svga_s3", "PICSHOW.EXE /ver");
    assert.equal(await dos.waitExit(), 0);
    await expectTextMode(dos);
    assert.ok(!(await dos.screen()).text().includes("/CGA"));
  });
  await t.test("/? is no help", async (t) => {
    const dos = await run(t, "svga_s3", "PIC8.EXE /?");
    await dos.expectPicture(test8, { screenWidth: 320, screenHeight: 200 });
    await dos.type("a");
    assert.equal(await dos.waitExit(), 97);
  });
});

test("the key that ends the wait is the exit code", async (t) => {
  for (const [key, code] of [["Enter", 13], ["a", 97], ["Esc", 27], ["F1", 0]])
    await t.test(key, async (t) => {
      const dos = await run(t, "svga_s3", "PIC8.EXE");
      await dos.expectPicture(test8, { screenWidth: 320, screenHeight: 200 });
      await dos.key(key);
      assert.equal(await dos.waitExit(), code);
      await expectTextMode(dos);
    });
});

test("timed waits: /W ends by itself, keys do not shorten it without /KEY", async (t) => {
  await t.test("/W1 ends without a key", async (t) => {
    const dos = await run(t, "svga_s3", "PIC8.EXE /W1");
    await dos.expectPicture(test8, { screenWidth: 320, screenHeight: 200 });
    assert.equal(await dos.waitExit({ timeout: 20000 }), 0);
    await expectTextMode(dos);
  });
  await t.test("/W2 with a key pressed: still exit code 0, the key flushed", async (t) => {
    const dos = await run(t, "svga_s3", "PIC8.EXE /W2", { autoexec: [] });
    await dos.expectPicture(test8, { screenWidth: 320, screenHeight: 200 });
    await dos.key("a");
    assert.equal(await dos.waitExit({ timeout: 20000 }), 0);
  });
  await t.test("/w30/key ends at the key with its code", async (t) => {
    const dos = await run(t, "svga_s3", "PIC8.EXE /w30/key");
    await dos.expectPicture(test8, { screenWidth: 320, screenHeight: 200 });
    await dos.key("a");
    // Far sooner than the 30 seconds: the next tick sees the key.
    assert.equal(await dos.waitExit({ timeout: 10000 }), 97);
    await expectTextMode(dos);
  });
  await t.test("/W0 does not wait", async (t) => {
    const dos = await run(t, "svga_s3", "PIC8.EXE /W0");
    assert.equal(await dos.waitExit({ timeout: 20000 }), 0);
    await expectTextMode(dos);
  });
});

test("the INT 1Ch vector is the same after a timed wait as before", async (t) => {
  const dos = await startDos(t, {
    machine: "svga_s3",
    c: { "PIC8.EXE": testFile("PIC8.EXE"), "VEC1C.EXE": testFile("VEC1C.EXE") },
    autoexec: ["VEC1C.EXE", "PIC8.EXE /W1 /KEY", "VEC1C.EXE"],
    run: "PIC8.EXE /W1",
  });
  assert.equal(await dos.waitExit({ timeout: 30000 }), 0);
  const lines = new TextDecoder().decode(await dos.readFile("C:\\VEC1C.TXT")).trim().split(/\r\n/);
  assert.equal(lines.length, 2);
  assert.equal(lines[1], lines[0]);
});

// The tick handler hands every tick on to the handler before it, so a resident
// program's own timer work goes on through the wait.
test("a resident tick handler keeps counting through a timed wait", async (t) => {
  const dos = await startDos(t, {
    machine: "svga_s3",
    c: { "PIC8.EXE": testFile("PIC8.EXE"), "TICKCNT.EXE": testFile("TICKCNT.EXE") },
    run: "TICKCNT.EXE PIC8.EXE /W2",
  });
  assert.equal(await dos.waitExit({ timeout: 30000 }), 0);
  const ticks = Number(new TextDecoder().decode(await dos.readFile("C:\\TICKS.TXT")).trim());
  assert.ok(ticks >= 36, `${ticks} ticks counted around a wait of 36`);
});

test("/FAD: the fade in ends on the picture's exact colours", async (t) => {
  await t.test("256 colours", async (t) => {
    const dos = await run(t, "svga_s3", "PICSHOW.EXE /FAD");
    await dos.expectPicture(title);
    await dos.key("Enter");
    assert.equal(await dos.waitExit(), 13);
    await expectTextMode(dos);
  });
  await t.test("16 colours in mode 12h", async (t) => {
    const dos = await run(t, "svga_s3", "PIC4.EXE /fad");
    await dos.expectPicture(test4, { screenWidth: 640, screenHeight: 480 });
    await dos.key("Enter");
    assert.equal(await dos.waitExit(), 13);
  });
  await t.test("/W0 /FAD /DIS ends black in graphics", async (t) => {
    const dos = await run(t, "svga_s3", "PIC8.EXE /W0 /FAD /DIS");
    assert.equal(await dos.waitExit(), 0);
    const black = { ...rowsFrom(test8, 24), palette: new Uint8Array(768) };
    await dos.expectPicture(black, { y: 24, screenWidth: 320, screenHeight: 200 });
  });
});

test("/DIS stays in graphics with the picture shown", async (t) => {
  const dos = await run(t, "svga_s3", "PICSHOW.EXE /W0 /DIS");
  assert.equal(await dos.waitExit(), 0);
  await dos.expectPicture(rowsFrom(title, 48), { y: 48, screenHeight: 480 });
});
