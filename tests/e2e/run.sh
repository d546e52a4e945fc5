#!/usr/bin/env bash
# Runs the emulator tests: every tests/e2e/**/*.test.mjs, or the files given,
# as many files at once as there are cores (at least 2).  The DOS programs must
# be built (make).  Extra node options: E2E_ARGS="--test-name-pattern=menu".
# With KRX_TEST_COUNTS set, each result is also counted into that file
# (scripts/count-reporter.mjs), beside the usual TAP output.
set -euo pipefail
start="$PWD"
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"

bash ./packages.sh

if [ $# -gt 0 ]; then
    files=()
    for f in "$@"; do
        case "$f" in /*) files+=("$f") ;; *) files+=("$start/$f") ;; esac
    done
else
    mapfile -t files < <(find "$here" -path "$here/node_modules" -prune -o -name '*.test.mjs' -print | sort)
fi
if [ ${#files[@]} -eq 0 ]; then
    echo "no emulator test files in $here"
    exit 1
fi

# Screens of failures from an earlier run would mislead; the font caches stay.
mkdir -p ../../out/e2e
find ../../out/e2e -maxdepth 1 \( -name '*.png' -o -name '*.txt' \) -delete

reporters=()
if [ -n "${KRX_TEST_COUNTS:-}" ]; then
    reporters=(--test-reporter=tap --test-reporter-destination=stdout
               --test-reporter="$here/../../scripts/count-reporter.mjs" --test-reporter-destination=/dev/null)
fi

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -ge 2 ] || jobs=2
# A failed test leaves its emulator paused (lib/emulator.mjs): each file's
# process is ended when its tests are done.  The whole run is bounded too, so
# that an emulator that hangs its process can never stall the suite.
# shellcheck disable=SC2086
exec timeout --kill-after=30s "${E2E_LIMIT:-45m}" \
    node --test --test-force-exit --test-concurrency="$jobs" --test-timeout=900000 "${reporters[@]}" ${E2E_ARGS:-} \
    "${files[@]}"
