// web/serve.py at its edges, over raw loopback connections: names no file can
// have, ports that are not ports, a burst of connections while the server is
// held, and connections that never send a request.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import path from "node:path";
import { outDir } from "../tests/e2e/lib/paths.mjs";
import { SERVE, startServer } from "./server.mjs";

const WEB = path.join(outDir, "web");
let server, port;

before(async () => {
  assert.ok(fs.existsSync(path.join(WEB, "index.html")), "out/web is missing: run make web");
  const started = await startServer();
  server = started.proc;
  port = Number(new URL(started.base).port);
});

after(() => server?.kill());

/** Rejects after ms with what, so that nothing here can wait for ever. */
function within(ms, what, promise) {
  let timer;
  const late = new Promise((_, reject) => (timer = setTimeout(() => reject(new Error(`${what}: not within ${ms} ms`)), ms)));
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

const connect = () => new Promise((resolve, reject) => {
  const s = net.connect(port, "127.0.0.1", () => resolve(s));
  s.on("error", reject);
});

/** Everything the server sends on s until it closes the connection. */
const readAll = (s) => new Promise((resolve, reject) => {
  const chunks = [];
  s.on("data", (d) => chunks.push(d));
  s.on("end", () => resolve(Buffer.concat(chunks)));
  s.on("error", reject);
});

/** An answer split into its status, headers and body. */
function parse(raw) {
  const split = raw.indexOf("\r\n\r\n");
  assert.ok(split > 0, `an answer with headers: ${JSON.stringify(raw.subarray(0, 80).toString("latin1"))}`);
  const [status, ...lines] = raw.subarray(0, split).toString("latin1").split("\r\n");
  const headers = Object.fromEntries(lines.map((l) => [l.slice(0, l.indexOf(":")).toLowerCase(), l.slice(l.indexOf(":") + 1).trim()]));
  return { status: Number(status.split(" ")[1]), headers, body: raw.subarray(split + 4) };
}

async function get(target) {
  const s = await connect();
  s.end(`GET ${target} HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n`);
  return parse(await within(30_000, `the answer to ${target}`, readAll(s)));
}

test("a path no file can have is answered 400, one outside the folder 404, and the server goes on", async () => {
  const cases = [
    ["/etc/passwd%00.html", 400],
    ["/index.html%00", 400],
    ["/%00?run=install", 400],
    ["/%ED%A0%80", 400],  // a lone surrogate
    ["/..%2f..%2fetc/passwd", 404],
    ["/index.html?x=%00", 200],
  ];
  for (const [target, status] of cases) {
    assert.equal((await get(target)).status, status, target);
  }
  assert.equal((await get("/")).status, 200);
});

test("a port that is not one, or one that is taken, ends serve.py with one line and exit 2", async () => {
  const taken = net.createServer().listen(0, "127.0.0.1");
  await new Promise((r) => taken.once("listening", r));
  try {
    for (const arg of ["abc", "70000", "-1", "", "8e3", String(taken.address().port)]) {
      const r = spawnSync("python3", [SERVE, arg], { encoding: "utf8", timeout: 15_000 });
      assert.equal(r.status, 2, `exit code for ${JSON.stringify(arg)}: ${r.stderr}`);
      assert.equal(r.stdout, "", arg);
      assert.match(r.stderr, /^[^\n]*port[^\n]*\n$/, `one line for ${JSON.stringify(arg)}`);
    }
  } finally {
    taken.close();
  }
});

// The kernel holds no more than this many connections for a listening socket
// (older kernels: 128), whatever queue the server asks for.
const QUEUED = Math.min(200, Number(fs.readFileSync("/proc/sys/net/core/somaxconn", "utf8")));

test(`${QUEUED} connections made while the server is held are all queued, and each gets its whole file`, async (t) => {
  // Files of every size the page loads, each compared byte for byte.
  const files = ["index.html", "js-dos/js-dos.css", "js-dos/js-dos.js", "emulators/wdosbox.js", "krxinst.jsdos"]
    .map((f) => ({ target: `/${f}`, bytes: fs.readFileSync(path.join(WEB, f)) }));
  const sockets = [];
  server.kill("SIGSTOP");
  t.after(() => server.kill("SIGCONT"));
  try {
    // While the server accepts nothing, only the kernel's listen queue takes
    // connections; one that does not fit is not made at all.
    for (let i = 0; i < QUEUED; i++) {
      sockets.push(await within(10_000, `connection ${i + 1} to the held server`, connect()));
    }
    for (const [i, s] of sockets.entries()) s.write(`GET ${files[i % files.length].target} HTTP/1.0\r\n\r\n`);
  } finally {
    server.kill("SIGCONT");
  }
  const answers = await within(120_000, `${QUEUED} answers`, Promise.all(sockets.map(readAll)));
  for (const [i, raw] of answers.entries()) {
    const { target, bytes } = files[i % files.length];
    const { status, headers, body } = parse(raw);
    assert.equal(status, 200, target);
    assert.equal(Number(headers["content-length"]), bytes.length, target);
    assert.ok(body.equals(bytes), `the whole of ${target}, answer ${i + 1}`);
  }
});

test("connections that send nothing, or half a request, are closed, and the server answers meanwhile", async () => {
  const idle = [];
  for (let i = 0; i < 50; i++) {
    const s = await connect();
    s.on("error", () => {});  // a reset is as closed as an end
    if (i % 2) s.write("GET / HTTP/1.0\r\n");
    idle.push(s);
  }
  const closed = idle.map((s) => new Promise((resolve) => s.on("close", resolve)));
  assert.equal((await get("/index.html")).status, 200);
  // The server's idle time is 15 s; far more is allowed.
  await within(90_000, "the idle connections closed", Promise.all(closed));
});
