#!/usr/bin/env bash
# The long fuzz runs: every target of out/host/fuzzers.txt for KRX_FUZZ_SECONDS
# (default an hour) or, when KRX_FUZZ_RUNS is set, until that many executions,
# whichever comes first; at most KRX_FUZZ_JOBS (default 5) at a time.  Each
# starts from its seeds in tests/fuzz/<target>/ and what earlier runs kept in
# out/fuzz/<target>/.  Prints the executions and the time each reached; fails
# when any target found something (out/fuzz/<target>-crash-... and its log).
set -uo pipefail
cd "$(dirname "$0")/.."
make -s -j"$(nproc)" host >/dev/null || exit 1

secs=${KRX_FUZZ_SECONDS:-3600}
runs=${KRX_FUZZ_RUNS:--1}
jobs=${KRX_FUZZ_JOBS:-5}
mapfile -t fuzzers < <(grep -v '^$' out/host/fuzzers.txt)

fuzz_one() {
    local f=$1 start=$SECONDS
    mkdir -p "out/fuzz/$f"
    local seeds=()
    [ -d "tests/fuzz/$f" ] && seeds=("tests/fuzz/$f")
    out/host/"$f" -max_total_time="$secs" -runs="$runs" -print_final_stats=1 \
        -artifact_prefix="out/fuzz/$f-" "out/fuzz/$f" "${seeds[@]}" >"out/fuzz/$f.log" 2>&1
    local rc=$? took=$((SECONDS - start))
    local n rate
    n=$(grep -oP 'stat::number_of_executed_units: *\K[0-9]+' "out/fuzz/$f.log" | tail -1)
    rate=$(grep -oP 'stat::average_exec_per_sec: *\K[0-9]+' "out/fuzz/$f.log" | tail -1)
    if [ "$rc" = 0 ]; then
        printf '%-14s %10s executions in %5d s (%s/s), no finding\n' "$f" "${n:-?}" "$took" "${rate:-?}"
    else
        printf '%-14s FINDING after %d s (out/fuzz/%s.log):\n' "$f" "$took" "$f"
        grep -E 'ERROR|SUMMARY|artifact' "out/fuzz/$f.log" | head -5
    fi
    return "$rc"
}

echo "== fuzzing: ${#fuzzers[@]} targets, at most $secs s$([ "$runs" -ge 0 ] && echo " or $runs executions") each, $jobs at a time"
fail=0 running=0
for f in "${fuzzers[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || fail=1
        running=$((running - 1))
    fi
    fuzz_one "$f" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || fail=1
    running=$((running - 1))
done
[ "$fail" = 0 ]
