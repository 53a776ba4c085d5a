#!/usr/bin/env bash
# Builds one test executable and runs it under Wine in a sandbox of its own:
#   tools/run-test.sh [-B build-dir] TARGET [gtest args...]
# Handy while working on one area; tools/test.sh runs everything.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
pick_arch >/dev/null
dir="$ROOT/build/dev-$ARCH"
if [ "${1:-}" = "-B" ]; then dir=$(realpath -m "$2"); shift 2; fi
target=$1; shift
configure_and_build "$dir" "$ARCH" -DZALT_BUILD_TESTS=ON -- "$target"
cd "$dir/bin"
prefix="$dir/wineprefix-$target-$$"
trap 'rm -rf "$prefix" "$prefix".*' EXIT
in_sandbox "$prefix" "$ZALT_WINE" "./$target.exe" "$@"
