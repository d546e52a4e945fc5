// How much of its 4 KB stack each program never touched in a typical run, under
// STACKUSE (which marks free memory before the run and counts the marks left at
// the bottom of the stack afterwards).  picshow has a 512-byte stack of its own
// and is measured by its benchmark build (picshow.bench.mjs).
import fs from "node:fs";
import path from "node:path";
import { startDos, binFile, testFile, makeFloppy, outDir } from "../lib/index.mjs";
import { DISK_IMAGE, install, setupScreen, isGraphics } from "../road/steps.mjs";

const STACK = 4096;  // dos.ld's default, which these four programs keep
const STACKUSE = testFile("STACKUSE.EXE");
const measure = (prog, tail = "") => `C:\\STACKUSE.EXE ${STACK} ${prog}${tail}`;

// Every "NAME free N of SIZE" line that STACKUSE appended to C:\STACK.TXT.
async function figures(dos) {
  const text = new TextDecoder().decode((await dos.readFile("C:\\STACK.TXT")) ?? new Uint8Array());
  return [...text.matchAll(/^(\S+) free (\d+) of (\d+)/gm)].map((m) => ({ name: m[1], free: Number(m[2]), size: Number(m[3]) }));
}

async function measured(options, drive) {
  const dos = await startDos(null, { machine: "svga_s3", ...options });
  try {
    await drive(dos);
    await dos.waitExit({ timeout: 120000 });
  } catch (err) {
    dos.pause();  // it may be in a timed wait, which a close would never leave
    throw err;
  }
  const f = await figures(dos);
  await dos.close();
  return f;
}

// The installer through a whole installation with both Windows integrations,
// handing over to the setup program (F3); then the setup program on its own,
// editing an option and saving.
const installRun = () =>
  measured(
    {
      images: [{ drive: "A", bytes: new Uint8Array(fs.readFileSync(DISK_IMAGE)), type: "floppy" }],
      c: {
        "STACKUSE.EXE": STACKUSE,
        "WINDOWS\\PROGMAN.INI": "[Groups]\r\n",
        "WIN95\\": "", "WIN95\\STARTM~1\\": "", "WIN95\\STARTM~1\\PROGRAMS\\": "",
        "GO.BAT": ["@echo off", "a:", measure("KRXINST.EXE"), "c:", "cd \\KRX", measure("KRXSETUP.EXE"), ""].join("\r\n"),
      },
      run: "call C:\\GO.BAT",
    },
    async (dos) => {
      await install(dos, {
        autoexec: "y",
        systems: async () => {
          for (const choice of ["1", "2"]) {
            await dos.type(choice);
            await dos.waitText("Input Windows", { row: 13, timeout: 30000 });
            await dos.type("\r");
            await dos.waitText("Install OK!", { row: 12, col: 34, timeout: 30000 });
            await dos.type(" ");
            await dos.waitText("Choose what you want to install:", { row: 10, col: 24 });
          }
        },
      });
      await setupScreen(dos);
      await dos.key("F3");
      await setupScreen(dos);
      await dos.keys("Down", "Enter");
      await dos.waitText(" OFF", { row: 6, col: 58 });
      await dos.key("F3");
    },
  );

// The CD menu: the opening, the title, choice 3 with its picture and its game,
// then Esc.  (The keys are spaced: the menu reads each after drawing.)
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
function cdFiles() {
  const root = path.join(outDir, "cd"), files = {};
  const walk = (rel) => {
    for (const n of fs.readdirSync(path.join(root, ...rel))) {
      const r = [...rel, n], full = path.join(root, ...r);
      if (fs.statSync(full).isDirectory()) walk(r);
      else files[r.join("\\")] = new Uint8Array(fs.readFileSync(full));
    }
  };
  walk([]);
  return files;
}
const cdmenuRun = () =>
  measured({ c: { ...cdFiles(), "STACKUSE.EXE": STACKUSE }, autoexec: ["set STANDIN_LOG=C:\\STANDIN.TXT"], run: measure("CDMENU.EXE") }, async (dos) => {
    await dos.waitShot(isGraphics, { timeout: 60000 });
    await pause(2000);
    await dos.key("3");
    await pause(2000);
    await dos.key("A");
    await dos.waitFile("C:\\STANDIN.TXT", { timeout: 60000 });
    await dos.key("Space");
    await dos.waitShot(isGraphics, { timeout: 60000 });
    await pause(2000);
    await dos.key("Esc");
  });

// mkboot on a blank floppy with every driver in place.
const mkbootRun = () =>
  measured(
    {
      images: [{ drive: "A", bytes: makeFloppy({}) }],
      c: {
        "STACKUSE.EXE": STACKUSE,
        "MKBOOT.EXE": binFile("MKBOOT.EXE"),
        "DOS\\FORMAT.COM": testFile("FAKEFMT.EXE"),
        "COMMAND.COM": "interpreter",
        "DOS\\HIMEM.SYS": "driver",
        "MOUSE.COM": "mouse",
      },
      autoexec: ["set PATH=Z:\\;C:\\DOS"],
      run: measure("MKBOOT.EXE"),
    },
    async (dos) => {
      await dos.waitText("Drive A will be FORMAT!! press [C] to continue...");
      await dos.type("c");
    },
  );

export default async function (b) {
  for (const run of [installRun, cdmenuRun, mkbootRun])
    for (const f of await run()) b.print(`${f.name} stack never touched (of ${f.size} bytes, svga_s3)`, f.free, "bytes");
}
