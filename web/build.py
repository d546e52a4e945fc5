#!/usr/bin/env python3
"""Builds the static page that runs the suite in a browser: the player and its
emulators copied from the npm package, one bundle for each program the page
starts, and index.html with the bundles' names.

usage: build.py OUT_DIR FLOPPY_IMAGE CD_DIR
"""
import hashlib
import json
import os
import shutil
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
PLAYER = os.path.join(HERE, "node_modules", "js-dos", "dist")

# What the page starts: the bundle's file, the drive and program the
# emulator's autoexec ends with.  All three carry the same drives, so a user
# who leaves a program finds the whole distribution at the DOS prompt.
PROGRAMS = {
    "install": ("krxinst.jsdos", "a:", "KRXINST"),
    "cdmenu": ("cdmenu.jsdos", "d:", "CDMENU"),
    "logo": ("logo.jsdos", "a:", "LOGO"),
}

# Fixed entry times, so that the same inputs give the same bundle bytes.
ZIP_TIME = (2026, 1, 1, 0, 0, 0)


def dosbox_conf(drive, program):
    # Paths are inside the bundle, which the player unpacks into the
    # emulator's current folder.
    return "\n".join([
        "[sdl]", "autolock=false",
        "[dosbox]", "machine=svga_s3", "memsize=16",
        "[cpu]", "cycles=max",
        "[autoexec]",
        "@echo off",
        "imgmount a krxdisk.img -t floppy",
        "mount c c",
        "mount d cd -t cdrom -label KRXCD",
        drive,
        program,
        "",
    ])


def add_file(z, name, data):
    info = zipfile.ZipInfo(name, ZIP_TIME)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = 0o100644 << 16
    z.writestr(info, data)


def add_dir(z, name):
    info = zipfile.ZipInfo(name.rstrip("/") + "/", ZIP_TIME)
    info.external_attr = (0o040755 << 16) | 0x10
    z.writestr(info, b"")


def cd_entries(cd_dir):
    """(path in the bundle, bytes or None for a folder) of the CD tree, sorted."""
    out = [("cd/", None)]
    for root, dirs, files in os.walk(cd_dir):
        dirs.sort()
        rel = os.path.relpath(root, cd_dir)
        prefix = "cd/" if rel == "." else "cd/" + rel.replace(os.sep, "/") + "/"
        if rel != ".":
            out.append((prefix, None))
        for f in sorted(files):
            with open(os.path.join(root, f), "rb") as fh:
                out.append((prefix + f, fh.read()))
    return out


def write_bundle(path, conf, floppy, cd):
    tmp = path + ".tmp"
    with zipfile.ZipFile(tmp, "w") as z:
        add_file(z, ".jsdos/dosbox.conf", conf)
        add_file(z, ".jsdos/jsdos.json", json.dumps({"version": "8"}))
        add_file(z, "krxdisk.img", floppy)
        add_dir(z, "c/")  # an empty C: to install onto
        for name, data in cd:
            if data is None:
                add_dir(z, name)
            else:
                add_file(z, name, data)
    os.replace(tmp, path)
    with open(path, "rb") as fh:
        return hashlib.sha256(fh.read()).hexdigest()[:12]


def copy_player(out):
    """The player and its emulators, without source maps, symbols or typings."""
    skip = shutil.ignore_patterns("*.map", "*.symbols", "types")
    for f in ("js-dos.js", "js-dos.css"):
        shutil.copyfile(os.path.join(PLAYER, f), os.path.join(out, "js-dos", f))
    dst = os.path.join(out, "emulators")
    shutil.rmtree(dst, ignore_errors=True)
    # Fresh times, so that make sees them newer than the packages they came from.
    shutil.copytree(os.path.join(PLAYER, "emulators"), dst, ignore=skip, copy_function=shutil.copyfile)


def main(out, floppy_path, cd_dir):
    for need in (PLAYER, floppy_path, cd_dir):
        if not os.path.exists(need):
            sys.exit(f"build.py: {need} is missing")
    os.makedirs(os.path.join(out, "js-dos"), exist_ok=True)
    copy_player(out)
    with open(floppy_path, "rb") as fh:
        floppy = fh.read()
    cd = cd_entries(cd_dir)
    # The player keeps each bundle it fetched in the browser's storage under
    # its address: a version in the address makes a rebuilt bundle load anew.
    urls = {}
    for key, (name, drive, program) in PROGRAMS.items():
        version = write_bundle(os.path.join(out, name), dosbox_conf(drive, program), floppy, cd)
        urls[key] = f"{name}?v={version}"
    with open(os.path.join(HERE, "index.html"), encoding="utf-8") as fh:
        page = fh.read()
    if "@BUNDLES@" not in page:
        sys.exit("build.py: index.html has no @BUNDLES@")
    page = page.replace("@BUNDLES@", json.dumps(urls))
    tmp = os.path.join(out, "index.html.tmp")
    with open(tmp, "w", encoding="utf-8") as fh:
        fh.write(page)
    os.replace(tmp, os.path.join(out, "index.html"))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip())
    main(*sys.argv[1:])
