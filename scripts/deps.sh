#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's packages, once.
set -euo pipefail
need=()
have() { command -v "$1" >/dev/null 2>&1; }
have clang++ || need+=(clang)
have ld || need+=(binutils)
have cmake || need+=(cmake)
have mcopy || need+=(mtools)
have xorriso || need+=(xorriso)
have node || need+=(nodejs npm)
have python3 || need+=(python3)
# The browser test's browser (driven through playwright-core, which fetches none).
have chromium || need+=(chromium)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
# The picture tools: stb_image reads the formats, libimagequant picks palettes.
[ -f /usr/include/stb/stb_image.h ] || need+=(libstb-dev)
[ -f /usr/include/libimagequant.h ] || need+=(libimagequant-dev)
# The real ImageMagick (a stand-in named convert may exist without it).
have magick || dpkg -s imagemagick >/dev/null 2>&1 || need+=(imagemagick)
# The font of make show's contact sheet labels.
[ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] || need+=(fonts-dejavu-core)
[ -n "${KRX_NEED_DOSBOX:-}" ] && ! have dosbox && need+=(dosbox)
if [ ${#need[@]} -gt 0 ]; then
    echo "installing: ${need[*]}"
    SUDO=; [ "$(id -u)" = 0 ] || SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
fi
