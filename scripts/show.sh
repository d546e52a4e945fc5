#!/usr/bin/env bash
# make show PICTURE=FILE [COLORS=256|16|2]: the picture made into the logo
# program by picembed and shown on each of the emulator's display adapters, a
# PNG of each screen and a contact sheet under out/show/ (tests/e2e/road/show.mjs).
set -euo pipefail
usage="usage: make show PICTURE=FILE [COLORS=256|16|2]"
[ -n "${PICTURE:-}" ] || { echo "$usage" >&2; exit 2; }
case "${COLORS:=256}" in 256 | 16 | 2) ;; *) echo "COLORS takes 256, 16 or 2; $usage" >&2; exit 2 ;; esac
[ -f "$PICTURE" ] || { echo "make show: $PICTURE: no such file" >&2; exit 1; }
picture=$(realpath -- "$PICTURE")
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# Only what the run needs: the two picture tools and the bare program they carry.
make -s -j"$(nproc)" out/tools/picembed out/obj/picshow/tools/picpix
bash tests/e2e/packages.sh
exec node tests/e2e/road/show.mjs "$picture" "$COLORS"
