// Starts web/serve.py for a test, on a free loopback port.
import { spawn } from "node:child_process";
import path from "node:path";

export const SERVE = path.join(import.meta.dirname, "serve.py");

/** → { proc, base }: the server's process and the page's address once it prints it. */
export function startServer() {
  const proc = spawn("python3", [SERVE, "0"], { stdio: ["ignore", "pipe", "pipe"] });
  // Also when a run is ended early, the server must not outlive it.
  process.on("exit", () => proc.kill("SIGKILL"));
  let said = "";
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`the server did not start: ${said}`)), 15_000);
    const hear = (d) => {
      said += d;
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(said);
      if (m) clearTimeout(timer), resolve({ proc, base: m[1] });
    };
    proc.stdout.on("data", hear);
    proc.stderr.on("data", (d) => (said += d));
    proc.on("exit", (code) => { clearTimeout(timer); reject(new Error(`the server ended (${code}): ${said}`)); });
  });
}
