#!/usr/bin/env bash
# Runs the tests in the machine's own DOSBox (tests/native/*.test.mjs), without
# a window (SDL's dummy drivers).  The DOS programs must be built (make) and
# DOSBox installed (KRX_NEED_DOSBOX=1 scripts/deps.sh).  Each DOSBox is bounded
# by its test's timeout, the whole run by NATIVE_LIMIT.  With KRX_TEST_COUNTS
# set, each result is also counted into that file, as for the emulator tests.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/../.."
if ! command -v dosbox >/dev/null 2>&1; then
    echo "dosbox is not installed: KRX_NEED_DOSBOX=1 bash scripts/deps.sh"
    exit 1
fi
reporters=()
if [ -n "${KRX_TEST_COUNTS:-}" ]; then
    reporters=(--test-reporter=tap --test-reporter-destination=stdout
               --test-reporter="$PWD/scripts/count-reporter.mjs" --test-reporter-destination=/dev/null)
fi
# One file, its tests one after another: each DOSBox takes a core of its own.
exec timeout --kill-after=30s "${NATIVE_LIMIT:-10m}" \
    node --test --test-force-exit "${reporters[@]}" ${NATIVE_ARGS:-} "$here"/*.test.mjs
