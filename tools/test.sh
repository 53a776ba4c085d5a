#!/usr/bin/env bash
# Builds everything and runs every test under Wine, inside a network
# namespace that has loopback only. Safe to run again.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
install_deps
pick_arch
if [ "$ARCH" != i686 ]; then
    # The 32-bit build with its tests is compiled all the same: it is what
    # ships, and it checks its imports and the calling conventions.
    configure_and_build "$ROOT/build/test-i686" i686 -DZALT_BUILD_TESTS=ON
fi
dir="$ROOT/build/test-$ARCH"
configure_and_build "$dir" "$ARCH" -DZALT_BUILD_TESTS=ON
started=$(date +%s)
rc=0
sandbox bash "$ROOT/tools/run-suites.sh" "$dir" || rc=$?
echo "test run: $(( $(date +%s) - started )) s, build excluded"
cat "$dir/test-run/summary" 2>/dev/null || { echo "the test run ended early" >&2; rc=1; }
exit $rc
