#!/usr/bin/env bash
# Builds everything and runs every test under Wine, inside a network
# namespace that has loopback only. Safe to run again.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
install_deps
pick_arch
if [ "$ARCH" != i686 ]; then
    # The shipping 32-bit programs are built all the same.
    configure_and_build "$ROOT/build/i686" i686 -- Orvel Runvik
fi
dir="$ROOT/build/test-$ARCH"
configure_and_build "$dir" "$ARCH" -DZALT_BUILD_TESTS=ON
cd "$dir"
# One test at a time: the window tests share one X server and its mouse.
in_sandbox "$dir/wineprefix" ctest --output-on-failure
