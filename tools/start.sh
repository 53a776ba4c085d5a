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
    orvel=$!
    # Wine names an X window's class after its program; its main window is
    # the one wider than 300 pixels. A look at the X server's windows can fail
    # while Wine makes and takes away windows at start-up (an X error for a
    # window gone during the walk): it is tried again, and what the last look
    # did is reported. ZALT_WINDOW_WAIT shortens the wait, for a check of it.
    window= last=
    limit=${ZALT_WINDOW_WAIT:-300}
    deadline=$((SECONDS + limit))
    while [ -z "$window" ]; do
        status=0
        tree=$(timeout 10 xwininfo -root -tree 2>&1) || status=$?
        if [ "$status" = 0 ]; then
            window=$(awk 'tolower($0) ~ /\("orvel\.exe" "orvel\.exe"\)/ {
                    for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+[+-]/ && $i + 0 > 300) { print $1; exit } }' \
                <<<"$tree") || window=
            [ -n "$window" ] && break
            last="found no window of Orvel.exe wider than 300 pixels"
        elif [ "$status" = 124 ]; then
            last="did not answer within 10 s and was ended"
        else
            last="failed (exit status $status): $tree"
        fi
        if ! kill -0 "$orvel" 2>/dev/null; then
            status=0
            wait "$orvel" || status=$?
            echo "Orvel.exe ended (exit status $status) before its window appeared" >&2
            exit 1
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "Orvel's window did not appear within $limit s; the last look at the X server's windows (xwininfo -root -tree) $last" >&2
            exit 1
        fi
        sleep 0.2
    done
    sleep 3  # its first paint, and a few steps of the caption animation
    for attempt in 1 2 3; do
        if error=$(import -window "$window" "$shot" 2>&1); then break; fi
        if [ "$attempt" = 3 ] || ! kill -0 "$orvel" 2>/dev/null; then
            echo "the screenshot of Orvel's window $window failed: $error" >&2
            exit 1
        fi
        sleep 1
    done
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
