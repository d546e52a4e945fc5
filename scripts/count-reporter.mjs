// A node --test reporter for scripts/test.sh: appends "pass" or "fail" for
// each test (suites not counted, skipped and todo tests neither) to the file
// that KRX_TEST_COUNTS names, as each test ends, so that a run cut short or
// ended by --test-force-exit still counts every test it finished.
import { appendFileSync } from "node:fs";

export default async function* counts(source) {
  const file = process.env.KRX_TEST_COUNTS;
  for await (const { type, data } of source) {
    if (type !== "test:pass" && type !== "test:fail") continue;
    if (data.details?.type === "suite" || data.skip || data.todo) continue;
    if (file) appendFileSync(file, type === "test:pass" ? "pass\n" : "fail\n");
  }
}
