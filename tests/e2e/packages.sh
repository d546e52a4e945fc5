#!/usr/bin/env bash
# Installs the emulator tests' pinned npm packages when they are missing or
# come from another lock file.
set -euo pipefail
cd "$(dirname "$0")"
stamp=node_modules/.krx-lock
if [ ! -f "$stamp" ] || ! cmp -s package-lock.json "$stamp"; then
    npm ci --no-audit --no-fund --loglevel=error
    cp package-lock.json "$stamp"
fi
