#!/usr/bin/env bash
# Starts the suite in the machine's DOSBox: the distribution disk as A: (the
# floppy image when it has been built, else the disk folder) and out/c as C:,
# running the installer from A:.  Without a display it walks the default
# installation in the headless emulator instead.
set -euo pipefail
cd "$(dirname "$0")/.."
# DOSBox only when it will open a window: the headless emulator needs none.
window=; [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || window=1
KRX_NEED_DOSBOX=$window bash scripts/deps.sh
make -s -j"$(nproc)" all
if [ -z "$window" ]; then
    # Keeps a picture of every screen and leaves the emulator's C: in out/c.
    echo "No display: running the default installation in the headless emulator."
    echo "(For the interactive suite, run 'make run' in a desktop session.)"
    (cd tests/e2e && { [ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error; })
    exec node tests/e2e/road/headless.mjs
fi
mkdir -p out/c
conf=out/run.conf
{
    echo "[sdl]"
    echo "output=surface"
    echo "[dosbox]"
    echo "machine=svga_s3"
    echo "[cpu]"
    echo "cycles=max"
    echo "[autoexec]"
    echo "mount c \"$PWD/out/c\""
    echo "imgmount a \"$PWD/out/krxdisk.img\" -t floppy"
    echo "a:"
    echo "KRXINST"
} >"$conf"
exec dosbox -conf "$conf"
