#!/bin/sh
# Runs a Windows executable under Wine for ctest. The prefix must be given:
# a run never falls back to the user's own ~/.wine.
if [ -z "${WINEPREFIX:-}" ]; then
    echo "wine-run.sh: WINEPREFIX is not set (run the tests through tools/test.sh)" >&2
    exit 2
fi
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec "${ZALT_WINE:-wine}" "$@"
