#!/usr/bin/env bash
# Builds Orvel and starts it under Wine, in its own Wine prefix, with loopback
# only and on a private Xvfb display (set ZALT_USE_DISPLAY=1 to use $DISPLAY).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
install_deps
pick_arch
dir="$ROOT/build/run-$ARCH"
configure_and_build "$dir" "$ARCH" -- Orvel Runvik
echo "starting Orvel.exe (close its window or choose Exit in its tray menu to end)"
cd "$dir/bin"
in_sandbox "$dir/wineprefix" "$ZALT_WINE" ./Orvel.exe
