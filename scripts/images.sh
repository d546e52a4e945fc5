#!/usr/bin/env bash
# Disk images, byte for byte the same from the same sources: fixed file times and
# volume serials.
#   images.sh floppy OUT.img [DIR]   a 1.44 MB FAT12 image holding DIR (blank without)
set -euo pipefail
kind=$1 img=$(realpath -m "$2") dir=${3:-}
export SOURCE_DATE_EPOCH=833630400 MTOOLS_NO_VFAT=1   # 1996-06-01 12:00 UTC
stamp="@$SOURCE_DATE_EPOCH"
case "$kind" in
floppy)
    # The blank floppy has no label: mkboot's FORMAT gives it one.
    label=(-v KRXDISK)
    [ -n "$dir" ] || label=()
    rm -f "$img.tmp"
    mformat -C -i "$img.tmp" -f 1440 -N 4B525831 "${label[@]}" ::
    if [ -n "$dir" ]; then
        # A staged copy takes the fixed times; the build's own files keep theirs.
        stage=$(mktemp -d)
        trap 'rm -rf "$stage"' EXIT
        cp -r "$dir"/. "$stage"
        dir=$stage
        find "$dir" -exec touch -h -d "$stamp" {} +
        # Sorted, and without the build's own stamp files (names starting with a dot).
        mapfile -t entries < <(cd "$dir" && find . -mindepth 1 -maxdepth 1 ! -name '.*' | LC_ALL=C sort)
        [ ${#entries[@]} -eq 0 ] || (cd "$dir" && mcopy -s -m -i "$img.tmp" "${entries[@]}" ::)
    fi
    mv "$img.tmp" "$img"
    ;;
*)
    echo "images.sh: unknown kind $kind" >&2
    exit 1
    ;;
esac
