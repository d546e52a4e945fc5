#!/usr/bin/env bash
# Everything that tests the suite: host unit tests, fuzz smoke runs, the
# emulator tests of the real DOS programs and the page in a browser.  Ends with
# one line of counts.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh || exit 1
make -s -j"$(nproc)" all || exit 1

pass=0 fail=0
count() { pass=$((pass + $1)); fail=$((fail + $2)); }

echo "== host tests"
ctest --test-dir out/host -j"$(nproc)" --output-on-failure 2>&1 | tee out/ctest.log
p=$(grep -oE '[0-9]+ tests failed out of [0-9]+' out/ctest.log | awk '{print $6 - $1, $1}')
count ${p:-0 1}

echo "== fuzz smoke runs (${KRX_FUZZ_SECONDS:=10} s each, side by side)"
fuzz_one() {
    mkdir -p "out/fuzz/$1"
    out/host/"$1" -max_total_time="$KRX_FUZZ_SECONDS" -print_final_stats=0 \
        -artifact_prefix="out/fuzz/$1-" "out/fuzz/$1" $([ -d "tests/fuzz/$1" ] && echo "tests/fuzz/$1") \
        >"out/fuzz/$1.log" 2>&1
}
mapfile -t fuzzers < <(grep -v '^$' out/host/fuzzers.txt)
pids=()
for f in "${fuzzers[@]}"; do fuzz_one "$f" & pids+=($!); done
for i in "${!fuzzers[@]}"; do
    f=${fuzzers[$i]}
    if wait "${pids[$i]}"; then
        echo "fuzz $f: ok"; count 1 0
    else
        echo "fuzz $f: FAILED (out/fuzz/$f.log)"; tail -30 "out/fuzz/$f.log"; count 0 1
    fi
done

echo "== emulator tests"
bash tests/e2e/run.sh 2>&1 | tee out/e2e.log
p=$(grep -E '^# (pass|fail) ' out/e2e.log | awk '{v[$2]=$3} END {print v["pass"]+0, v["fail"]+0}')
[ "${PIPESTATUS[0]}" = 0 ] || [ "${p#* }" != 0 ] || p="${p% *} 1"
count ${p:-0 1}

echo "== browser test"
bash web/test.sh 2>&1 | tee out/web-test.log
p=$(grep -E '^# (pass|fail) ' out/web-test.log | awk '{v[$2]=$3} END {print v["pass"]+0, v["fail"]+0}')
[ "${PIPESTATUS[0]}" = 0 ] || [ "${p#* }" != 0 ] || p="${p% *} 1"
count ${p:-0 1}

echo "$pass passed, $fail failed"
[ "$fail" = 0 ]
