#!/usr/bin/env bash
# The page in a real browser: builds out/web (make web) and runs the browser
# test in Debian's Chromium.  Bounded, so that a hung browser cannot stall the
# test command.
set -euo pipefail
cd "$(dirname "$0")/.."
make -s web out/tests/FONTCAL.EXE
exec timeout --kill-after=30s "${WEB_LIMIT:-15m}" node --test --test-force-exit --test-timeout=600000 web/browser.test.mjs
