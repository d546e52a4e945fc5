#!/usr/bin/env bash
# The page in a real browser: builds out/web (make web) and runs the browser
# test in Debian's Chromium, beside the local server's own test.  Bounded, so that a hung browser cannot stall the
# test command.  With KRX_TEST_COUNTS set, each result is also counted into
# that file (scripts/count-reporter.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
make -s web out/tests/FONTCAL.EXE
reporters=()
if [ -n "${KRX_TEST_COUNTS:-}" ]; then
    reporters=(--test-reporter=tap --test-reporter-destination=stdout
               --test-reporter="$PWD/scripts/count-reporter.mjs" --test-reporter-destination=/dev/null)
fi
exec timeout --kill-after=30s "${WEB_LIMIT:-15m}" node --test --test-force-exit --test-timeout=600000 "${reporters[@]}" \
    web/browser.test.mjs web/serve.test.mjs
