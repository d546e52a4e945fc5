#!/usr/bin/env bash
# Prints the benchmark figures, one a line: each DOS program's sizes, the
# picture tools' quality against ImageMagick, then the emulated timings of tests/e2e/bench/*.bench.mjs (DOSBox at cycles=fixed 20000,
# so the figures count emulated work, not the host's speed).
set -euo pipefail
cd "$(dirname "$0")/.."
for exe in out/bin/*.EXE; do
    name=$(basename "$exe")
    elf=out/obj/${name%.EXE}.elf
    size=$(stat -c %s "$exe")
    if [ -f "$elf" ]; then
        # The load image is the file less its 64-byte header; in memory the
        # program also takes its bss and stack.
        top=$(nm "$elf" | awk '$3 == "__stack_top" {print $1}')
        echo "$name file: $size bytes, load image: $((size - 64)) bytes, in memory: $((16#$top)) bytes"
    else
        echo "$name file: $size bytes"
    fi
done
# The picture tools' colour reductions against ImageMagick's (PSNR).
mkdir -p out/quality
out/obj/picshow/tools/picquality out/tools out/quality
bash tests/e2e/packages.sh
node tests/e2e/bench/run.mjs "$@"
