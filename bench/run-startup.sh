#!/usr/bin/env bash
# Builds StartupBench (with Orvel.exe and BareWindow.exe) and runs it under
# Wine in a sandbox of its own:
#   bench/run-startup.sh [runs]
set -euo pipefail
source "$(dirname "$0")/../tools/lib.sh"
install_deps
pick_arch
dir="$ROOT/build/bench-$ARCH"
configure_and_build "$dir" "$ARCH" -DZALT_BUILD_TESTS=ON -- StartupBench
cd "$dir/bin"
prefix="$dir/wineprefix-startup-$$"
trap 'rm -rf "$prefix" "$prefix.boot.log" "$prefix.display"' EXIT
in_sandbox "$prefix" "$ZALT_WINE" ./StartupBench.exe "$@"
