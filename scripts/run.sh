#!/usr/bin/env bash
# Starts the suite in the machine's DOSBox: the distribution floppy image as
# A: and out/c as C:, running the installer from A:.  Without a display it
# walks the default installation in the headless emulator instead.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/before-run.sh
if [ -z "$window" ]; then
    # Keeps a picture of every screen and leaves the emulator's C: in out/c.
    echo "No display: running the default installation in the headless emulator."
    echo "(For the interactive suite, run 'make run' in a desktop session.)"
    exec node tests/e2e/road/headless.mjs
fi
mkdir -p out/c
conf=out/run.conf
# The mouse reaches DOS as soon as the pointer is over the window, no click to
# capture it and no Ctrl+F10 to get it back (autolock=false).  A fixed pace, as
# `make bench` times the programs at: about a 486SX-25's 20 MIPS, at a fifth of
# a host core idle where cycles=max takes all of one.
{
    echo "[sdl]"
    echo "output=surface"
    echo "autolock=false"
    echo "[dosbox]"
    echo "machine=svga_s3"
    echo "[cpu]"
    echo "cycles=fixed 20000"
    echo "[autoexec]"
    echo "mount c \"$PWD/out/c\""
    echo "imgmount a \"$PWD/out/krxdisk.img\" -t floppy"
    echo "a:"
    echo "KRXINST"
} >"$conf"
exec dosbox -conf "$conf"
