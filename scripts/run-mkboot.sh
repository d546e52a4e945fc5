#!/usr/bin/env bash
# Starts mkboot from the CD image (D:) in the machine's DOSBox, with a fresh copy
# of the blank floppy out/krxboot.img as A: (out/bootdisk.img, the disk it
# makes) and the suite's stand-ins for DOS's FORMAT, COMMAND.COM, HIMEM.SYS and
# MOUSE.COM on C: (out/mkboot-c).  Without a display it runs in the headless
# emulator and answers the prompt itself.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/before-run.sh
if [ -z "$window" ]; then
    echo "No display: running mkboot in the headless emulator."
    exec node tests/e2e/road/mkboot.mjs
fi
cp out/krxboot.img out/bootdisk.img
conf=out/run-mkboot.conf
{
    # As make run's window (scripts/run.sh): no mouse capture, a 486's pace.
    echo "[sdl]"
    echo "output=surface"
    echo "autolock=false"
    echo "[cpu]"
    echo "cycles=fixed 20000"
    echo "[autoexec]"
    echo "mount c \"$PWD/out/mkboot-c\""
    echo "imgmount a \"$PWD/out/bootdisk.img\" -t floppy"
    echo "imgmount d \"$PWD/out/krxcd.iso\" -t iso"
    echo "set PATH=Z:\\;C:\\DOS"
    echo "d:"
    echo "MKBOOT"
} >"$conf"
exec dosbox -conf "$conf"
