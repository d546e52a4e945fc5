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
    echo "No display: DOSBox needs a window. Run 'make run' in a desktop session, or"
    echo "start it under a virtual display: xvfb-run -a make run"
    exit 1
fi
exec dosbox -conf "$conf"
