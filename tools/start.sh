#!/usr/bin/env bash
# Builds Orvel and starts it under Wine, in its own Wine prefix and with
# loopback as its only network: on your display when $DISPLAY works, else on
# a private Xvfb, where a screenshot of the started window is saved (the path
# is printed) and the program is ended.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

if [ "${1:-}" = --in-session ]; then
    # Inside tools/wine-session.sh, from the program's folder.
    shot=$2
    if [ "$ZALT_DISPLAY_KIND" = user ]; then
        echo "starting Orvel.exe on display $DISPLAY (close its window or choose Exit in its tray menu to end)"
        exec "$ZALT_WINE" ./Orvel.exe
    fi
    echo "no display answers at \$DISPLAY: starting Orvel.exe on a private X server"
    "$ZALT_WINE" ./Orvel.exe &
    # Wine names an X window's class after its program.
    window=
    for _ in $(seq 600); do
        window=$(xwininfo -root -tree 2>/dev/null |
            awk 'tolower($0) ~ /\("orvel\.exe" "orvel\.exe"\)/ {
                     for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+[+-]/ && $i + 0 > 300) { print $1; exit } }')
        [ -n "$window" ] && break
        sleep 0.2
    done
    if [ -z "$window" ]; then
        echo "Orvel's window did not appear" >&2
        exit 1
    fi
    sleep 3  # its first paint, and a few steps of the caption animation
    import -window "$window" "$shot"
    echo "screenshot of the started window: $shot"
    exit 0
fi

install_deps
pick_arch
dir="$ROOT/build/run-$ARCH"
configure_and_build "$dir" "$ARCH" -- Orvel Runvik
cd "$dir/bin"
sandbox bash "$ROOT/tools/wine-session.sh" --user-display "$dir/wineprefix" \
    bash "$ROOT/tools/start.sh" --in-session "$dir/orvel-started.png"
