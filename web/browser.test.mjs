// The page of `make web` in a real browser: Debian's Chromium, headless, opens
// it from the local server (web/serve.py) with every request to another host
// refused and counted, and a person's keys drive the installer in the player.
// The player's canvas is read back cell by cell with the emulator tests' text
// decoder, its font captured in this same browser.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { chromium } from "playwright-core";
import { Font, TextScreen, isCalibrationShot } from "../tests/e2e/lib/textscreen.mjs";
import { zip } from "../tests/e2e/lib/zip.mjs";
import { outDir, testFile, safeName } from "../tests/e2e/lib/paths.mjs";
import { startServer } from "./server.mjs";

const WEB = path.join(outDir, "web");
const SHOTS = path.join(outDir, "web-test");
const TARGET = "C:\\WEB";
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let server, base, browser, font;
const outside = [];  // every request to another host, refused
const failed = [];   // local requests the server could not answer

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("chromium is not installed (scripts/deps.sh installs it)");
  }
}

// In the page: records every frame the player draws into its canvas while
// window.__krxFrames is an array, so that a screen that shows for a moment
// only (the copying) is caught; only frames that differ from the one before
// are kept.  And __krxBase64, to hand pixels to the test.
function pageHelpers() {
  window.__krxBase64 = (bytes) => {
    let s = "";
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  const same = (a, b) => {
    if (a.length !== b.length) return false;
    const x = new Uint32Array(a.buffer, a.byteOffset, a.length >> 2), y = new Uint32Array(b.buffer, b.byteOffset, b.length >> 2);
    for (let i = 0; i < x.length; i++) if (x[i] !== y[i]) return false;
    return true;
  };
  CanvasRenderingContext2D.prototype.putImageData = function (img, ...rest) {
    put.call(this, img, ...rest);
    const rec = window.__krxFrames;
    if (!rec || rec.length >= 500 || !this.canvas.closest("#dos")) return;
    const last = rec[rec.length - 1];
    if (!last || last.width !== img.width || !same(last.data, img.data)) {
      rec.push({ width: img.width, height: img.height, data: new Uint8ClampedArray(img.data) });
    }
  };
}

/** A browser page with the outside refused and counted, and the local answers checked. */
async function openPage({ route } = {}) {
  // A laptop's window: the whole DOS screen must show in it.
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, serviceWorkers: "block" });
  const local = new URL(base).host;
  // Every request is seen here, the page's and its workers', also one that
  // the route below refuses.
  context.on("request", (req) => {
    const url = req.url();
    if (!/^(data|blob):/.test(url) && new URL(url).host !== local) outside.push(url);
  });
  context.on("response", (res) => { if (res.status() >= 400) failed.push(`${res.status()} ${res.url()}`); });
  await context.route("**/*", async (r) => {
    const url = new URL(r.request().url());
    if (url.host !== local) return r.abort("blockedbyclient");
    if (route && (await route(r, url))) return;
    return r.continue();
  });
  const page = await context.newPage();
  page.on("websocket", (ws) => outside.push(ws.url()));
  await page.addInitScript(pageHelpers);
  return page;
}

const b64 = (s) => new Uint8Array(Buffer.from(s, "base64"));

/** The player's canvas as a shot { width, height, rgba }, or null before it has one. */
async function canvasShot(page) {
  const got = await page.evaluate(() => {
    const c = document.querySelector("#dos canvas");
    if (!c || !c.width || !c.height) return null;
    const ctx = c.getContext("2d");
    if (!ctx) throw new Error("the player does not draw into a 2D canvas");
    return { width: c.width, height: c.height, data: window.__krxBase64(ctx.getImageData(0, 0, c.width, c.height).data) };
  });
  return got && { width: got.width, height: got.height, rgba: b64(got.data) };
}

/** The frames recorded since window.__krxFrames was set to [], as shots. */
async function recordedFrames(page) {
  const n = await page.evaluate(() => window.__krxFrames.length);
  const shots = [];
  for (let i = 0; i < n; i++) {
    const f = await page.evaluate((k) => {
      const { width, height, data } = window.__krxFrames[k];
      return { width, height, data: window.__krxBase64(data) };
    }, i);
    shots.push({ width: f.width, height: f.height, rgba: b64(f.data) });
  }
  return shots;
}

const decode = (shot) => {
  try {
    return new TextScreen(shot, font);
  } catch {
    return null;  // a graphics mode, or no frame yet
  }
};

/**
 * Polls the canvas until pred(shot, screen) holds; screen is the decoded text
 * screen or null.  On time-out the page's picture is saved and the message
 * holds the screen's text.
 */
async function waitCanvas(page, pred, { what, timeout = 60_000 }) {
  const end = Date.now() + timeout;
  let shot = null, screen = null;
  while (Date.now() < end && !failed.length) {
    shot = await canvasShot(page);
    screen = shot && decode(shot);
    if (shot && pred(shot, screen)) return screen ?? shot;
    await sleep(100);
  }
  fs.mkdirSync(SHOTS, { recursive: true });
  const file = path.join(SHOTS, `${safeName(what)}-timeout.png`);
  await page.screenshot({ path: file }).catch(() => {});
  const shown = screen ? screen.toString() : shot ? `(a ${shot.width}x${shot.height} graphics screen)` : "(no canvas)";
  const why = failed.length ? `\nrequests that failed: ${failed.join(", ")}` : "";
  const how = failed.length ? "stopped" : `timed out after ${timeout} ms`;
  throw new Error(`${how} waiting for ${what} (${file})${why}\nscreen:\n${shown}`);
}

const waitText = (page, text, row, col, opts = {}) => waitCanvas(page, (_, s) => s?.row(row).startsWith(text, col), {
  what: `"${text}" at row ${row}, column ${col}`, ...opts,
});

/** Presses the keys a US keyboard needs for text (letters, digits, \ : . _ -). */
async function typeDos(page, text) {
  const punct = { "\\": "Backslash", ":": "Shift+Semicolon", ".": "Period", "-": "Minus", "_": "Shift+Minus", " ": "Space" };
  for (const ch of text) {
    let key = punct[ch];
    if (/[a-z]/.test(ch)) key = `Key${ch.toUpperCase()}`;
    else if (/[A-Z]/.test(ch)) key = `Shift+Key${ch}`;
    else if (/[0-9]/.test(ch)) key = `Digit${ch}`;
    if (!key) throw new Error(`no key for ${JSON.stringify(ch)}`);
    await page.keyboard.press(key, { delay: 30 });
    await sleep(30);
  }
}

/** From the installer's first screen to the setup program's, installing into target ("" takes the default). */
async function installTo(page, target) {
  await waitText(page, "Input TARGET path : ", 11, 29, { timeout: 120_000 });
  await typeDos(page, target);
  await page.keyboard.press("Enter");
  await waitText(page, "Input ET Chinese system *.15 font files path", 10, 17);
  await page.keyboard.press("Enter");
  await waitText(page, "Choose what you want to install:", 10, 24);
  await typeDos(page, "3");
  await waitText(page, "Do you want add KRX's path to C:\\AUTOEXEC.BAT (Y/N)?", 13, 13);
  await typeDos(page, "n");
  await waitText(page, "Install Completed !", 12, 30);
  await page.keyboard.press("Space");
  await waitText(page, "SETUP", 3, 37);
}

/** Leaves the setup program without saving and lists C:\ at the prompt; → the directories there. */
async function dirC(page) {
  await page.keyboard.press("F4");
  await waitCanvas(page, (_, s) => s?.toString().includes("Are you sure ?(Y/N)"), { what: "the question before leaving" });
  await typeDos(page, "y");
  await waitCanvas(page, (_, s) => s && /^[A-Z]:\\[^>]*>\s*$/m.test(s.toString()), { what: "the DOS prompt" });
  await typeDos(page, "dir c:\\");
  await page.keyboard.press("Enter");
  const screen = await waitCanvas(page, (_, s) => s && /bytes free/i.test(s.toString()), { what: "the listing of C:\\" });
  return [...screen.toString().matchAll(/^(\S+)\s+<DIR>/gm)].map((m) => m[1]).filter((d) => !/^\.+$/.test(d));
}

/** The page's pixels in a rectangle of the window, as the browser draws them. */
async function windowPixels(page, clip) {
  const png = (await page.screenshot({ clip })).toString("base64");
  return b64(await page.evaluate(async (data) => {
    const img = new Image();
    img.src = `data:image/png;base64,${data}`;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const ctx = c.getContext("2d");
    ctx.drawImage(img, 0, 0);
    return window.__krxBase64(ctx.getImageData(0, 0, img.width, img.height).data);
  }, png));
}

// The font and palette as this browser's player draws them: the calibration
// program of the emulator tests runs in the page in place of the installer.
async function calibrate() {
  const conf = ["[dosbox]", "machine=svga_s3", "[autoexec]", "@echo off", "mount c c", "c:", "FONTCAL.EXE", ""].join("\n");
  const bundle = zip([
    { path: ".jsdos/dosbox.conf", contents: new TextEncoder().encode(conf) },
    { path: "c/" },
    { path: "c/FONTCAL.EXE", contents: testFile("FONTCAL.EXE") },
  ]);
  const page = await openPage({
    route: async (r, url) => url.pathname === "/krxinst.jsdos" &&
      (await r.fulfill({ status: 200, contentType: "application/octet-stream", body: Buffer.from(bundle) }), true),
  });
  try {
    await page.goto(base);
    let prev = null;
    const shot = await waitCanvas(page, (s) => {
      const ok = isCalibrationShot(s);
      const same = ok && prev !== null && Buffer.compare(Buffer.from(prev), Buffer.from(s.rgba)) === 0;
      prev = ok ? s.rgba : null;
      return same;
    }, { what: "the calibration screen", timeout: 90_000 });
    return Font.fromCalibration(shot);
  } finally {
    await page.context().close();
  }
}

before(async () => {
  for (const f of ["index.html", "krxinst.jsdos", "js-dos/js-dos.js", "emulators/wdosbox.wasm"]) {
    assert.ok(fs.existsSync(path.join(WEB, f)), `out/web/${f} is missing: run make web`);
  }
  ({ proc: server, base } = await startServer());
  browser = await chromium.launch({ executablePath: chromiumPath(), headless: true });
  font = await calibrate();
});

after(async () => {
  await browser?.close();
  server?.kill();
});

test("the page installs from the floppy into a typed directory and starts the setup program, all from the local server", async () => {
  const page = await openPage();
  await page.goto(base);
  assert.match(await page.locator("body").innerText(), /Korvex DOS companion suite/);

  // The installer's first screen, after the two logo programs.
  await waitText(page, "Input TARGET path : ", 11, 29, { timeout: 120_000 });
  fs.mkdirSync(SHOTS, { recursive: true });
  await page.screenshot({ path: path.join(SHOTS, "page.png") });
  await typeDos(page, TARGET);
  await waitText(page, TARGET, 14, 16);

  await page.evaluate(() => (window.__krxFrames = []));
  await page.keyboard.press("Enter");
  await waitText(page, `Creating ${TARGET} ...`, 17, 29);
  await waitText(page, "Input ET Chinese system *.15 font files path", 10, 17);
  // The copy screen shows for a few frames only: the emulator's disk takes no
  // time, so it is looked for among the frames the player drew.  A frame may
  // be torn between two screens; either of the copy screen's own lines tells.
  const frames = (await recordedFrames(page)).map(decode).filter(Boolean);
  await page.evaluate(() => (window.__krxFrames = null));
  const copying = frames.find((s) => s.row(16).startsWith("% complete", 51) ||
    /^Copying \\[A-Z0-9]+\.[A-Z0-9]+ \.\.\./.test(s.row(11).slice(24)));
  assert.ok(copying, `a frame of the copy screen among ${frames.length}:\n${frames.map(String).join("\n----\n")}`);

  await page.keyboard.press("Enter");  // the default font directory
  await waitText(page, "Choose what you want to install:", 10, 24);
  await typeDos(page, "3");            // End
  await waitText(page, "Do you want add KRX's path to C:\\AUTOEXEC.BAT (Y/N)?", 13, 13);
  await typeDos(page, "n");
  await waitText(page, "Install Completed !", 12, 30);
  await page.keyboard.press("Space");

  // The installed setup program, its temporary path the typed directory.
  await waitText(page, "SETUP", 3, 37);
  await waitText(page, "PIC#", 17, 32);
  await waitText(page, `${TARGET} `, 16, 32);

  // In the laptop's window the whole screen shows, its key line with it, at
  // no less than the emulator's own size, and the page's colour reaches the
  // window's top edge.
  const setup = decode(await canvasShot(page));
  assert.match(setup.row(21), /F3: Save and exit .*F4: Exit without save/);
  const fit = await page.evaluate(() => {
    const r = document.querySelector("#dos canvas").getBoundingClientRect();
    return { top: r.top, bottom: r.bottom, left: r.left, right: r.right, width: r.width, height: r.height,
             scrolled: scrollY, innerWidth, innerHeight };
  });
  assert.ok(fit.scrolled === 0 && fit.top >= 0 && fit.left >= 0 && fit.bottom <= fit.innerHeight && fit.right <= fit.innerWidth,
    `the canvas within the window: ${JSON.stringify(fit)}`);
  assert.ok(fit.width >= 640 && fit.height >= 400, `the canvas at least 640x400: ${JSON.stringify(fit)}`);
  const top = await windowPixels(page, { x: 0, y: 0, width: 1280, height: 12 });
  const colours = new Set(new Uint32Array(top.buffer));
  assert.deepEqual([...colours].map((c) => (c & 0xffffff).toString(16)), ["f0f4f4"], "the page's own colour above the title");

  assert.deepEqual(failed, [], "every local request was answered");
  assert.deepEqual(outside, [], "no request left the local server");
  await page.context().close();
});

test("the page's links start the CD menu and the logo program", async () => {
  const page = await openPage();
  await page.goto(base);
  const graphics = (w, h) => (s) => s.width === w && s.height === h && new Set(new Uint32Array(s.rgba.buffer)).size > 8;

  await page.getByRole("link", { name: "CD menu" }).click();
  await page.waitForURL(/\?run=cdmenu$/);
  // The title picture in mode 13h.
  await waitCanvas(page, graphics(320, 200), { what: "the CD menu's title picture" });

  await page.getByRole("link", { name: "Logo program" }).click();
  await page.waitForURL(/\?run=logo$/);
  // The logo in 640x480 in 256 colours (VESA on this machine).
  await waitCanvas(page, graphics(640, 480), { what: "the logo picture" });

  assert.deepEqual(failed, [], "every local request was answered");
  assert.deepEqual(outside, [], "no request left the local server");
  await page.context().close();
});

test("each button starts its program on clean disks; the saved disks come back only when asked for, and go when forgotten", async () => {
  const page = await openPage();
  await page.goto(`${base}?run=install`);
  await installTo(page, "");  // C:\KRX
  // The player's own icon saves the disks in this browser.
  await page.locator("#dos .save-button").click();
  await page.getByText("Saved in browser").waitFor();
  const asSaved = page.getByRole("link", { name: "Installer as saved" });
  await asSaved.waitFor();

  await page.getByRole("link", { name: "Installer", exact: true }).click();
  await page.waitForURL(/\?run=install$/);
  await installTo(page, "C:\\WEB");
  assert.deepEqual(await dirC(page), ["WEB"], "the button started on an empty C:");

  await asSaved.click();
  await page.waitForURL(/\?run=install&saved$/);
  await installTo(page, "C:\\WEB");
  assert.deepEqual((await dirC(page)).sort(), ["KRX", "WEB"], "started as saved, C: holds the saved KRX");

  await page.getByRole("button", { name: "Forget the saved Installer" }).click();
  await asSaved.waitFor({ state: "detached" });
  await page.reload();
  await page.getByText("No save of the Installer in this browser").waitFor();
  await installTo(page, "C:\\WEB");
  assert.deepEqual(await dirC(page), ["WEB"], "a forgotten save is not mounted");

  assert.deepEqual(failed, [], "every local request was answered");
  assert.deepEqual(outside, [], "no request left the local server");
  await page.context().close();
});

test("opened from the disk, the page says that it needs a web server, and starts no player", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.goto(`file://${path.join(WEB, "index.html")}`);
  const box = page.locator("#dos");
  assert.match(await box.innerText(), /runs only from a web server.*make serve.*out\/web/s);
  assert.equal(await page.locator("#dos canvas").count(), 0);
  await context.close();
});
