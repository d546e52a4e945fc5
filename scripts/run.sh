#!/usr/bin/env bash
# Starts the suite in the machine's DOSBox: the distribution disk as A: (the
# floppy image when it has been built, else the disk folder) and out/c as C:,
# running the installer from A:.  Without a display it says what to do instead.
set -euo pipefail
cd "$(dirname "$0")/.."
KRX_NEED_DOSBOX=1 bash scripts/deps.sh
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
    if [ -f out/krxdisk.img ]; then
        echo "imgmount a \"$PWD/out/krxdisk.img\" -t floppy"
    elif [ -d out/disk ]; then
        echo "mount a \"$PWD/out/disk\" -t floppy"
    else
        echo "mount a \"$PWD/out/tests\" -t floppy"
    fi
    echo "a:"
    if [ -f out/disk/KRXINST.EXE ] || [ -f out/krxdisk.img ]; then echo "KRXINST"; else echo "PROOF screen"; fi
} >"$conf"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    # No window to show DOSBox in: walk the default installation in the headless
    # emulator instead and keep a picture of every screen.
    echo "No display: running the default installation in the headless emulator."
    echo "(For the interactive suite, run 'make run' in a desktop session.)"
    [ -f tests/e2e/road/headless.mjs ] || { echo "the installer is not built yet"; exit 1; }
    (cd tests/e2e && { [ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error; })
    exec node tests/e2e/road/headless.mjs
fi
exec dosbox -conf "$conf"
