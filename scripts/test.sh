#!/usr/bin/env bash
# Everything that tests the suite: host unit tests, fuzz smoke runs, the
# emulator tests of the real DOS programs, the programs in the machine's own
# DOSBox and the page in a browser.  Ends with one line of counts, taken from
# the runners' own records (CTest's JUnit file, the fuzzers' exit codes, a
# count of each node test as it ends), never from the text they print.
set -uo pipefail
cd "$(dirname "$0")/.."
# DOSBox too: the native lane runs the programs in it.
KRX_NEED_DOSBOX=1 bash scripts/deps.sh || exit 1
make -s -j"$(nproc)" all || exit 1

pass=0 fail=0
count() { pass=$((pass + $1)); fail=$((fail + $2)); }

# A runner's count file (one "pass" or "fail" a test) and its exit code: a run
# that failed without a failed test, or counted nothing, counts one failure.
count_run() {
    local rc=$1 file=$2 p f
    p=$(grep -cx pass "$file" 2>/dev/null) f=$(grep -cx fail "$file" 2>/dev/null)
    p=${p:-0} f=${f:-0}
    if [ "$rc" != 0 ] && [ "$f" = 0 ] || [ $((p + f)) = 0 ]; then f=$((f + 1)); fi
    count "$p" "$f"
}

echo "== host tests"
rm -f out/ctest.xml
ctest --test-dir out/host -j"$(nproc)" --output-on-failure --output-junit "$PWD/out/ctest.xml" 2>&1 | tee out/ctest.log
rc=${PIPESTATUS[0]}
# A disabled test counts neither way; one that did not run counts as failed.
python3 - out/ctest.xml >out/ctest.counts 2>/dev/null <<'PY'
import sys, xml.etree.ElementTree as ET
for case in ET.parse(sys.argv[1]).getroot().iter("testcase"):
    status = case.get("status")
    if status != "disabled":
        print("pass" if status == "run" and case.find("failure") is None else "fail")
PY
count_run "$rc" out/ctest.counts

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
rm -f out/e2e.counts
KRX_TEST_COUNTS="$PWD/out/e2e.counts" bash tests/e2e/run.sh 2>&1 | tee out/e2e.log
count_run "${PIPESTATUS[0]}" out/e2e.counts

echo "== the machine's own DOSBox"
rm -f out/native.counts
KRX_TEST_COUNTS="$PWD/out/native.counts" bash tests/native/run.sh 2>&1 | tee out/native.log
count_run "${PIPESTATUS[0]}" out/native.counts

echo "== browser test"
rm -f out/web-test.counts
KRX_TEST_COUNTS="$PWD/out/web-test.counts" bash web/test.sh 2>&1 | tee out/web-test.log
count_run "${PIPESTATUS[0]}" out/web-test.counts

echo "$pass passed, $fail failed"
[ "$fail" = 0 ]
