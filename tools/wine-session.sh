#!/usr/bin/env bash
# Runs inside the sandbox of tools/lib.sh: gives COMMAND a Wine prefix and an
# X display of its own and ends both afterwards.
#   wine-session.sh [--user-display] [--from BOOTED_PREFIX] PREFIX [COMMAND...]
# The prefix is booted fresh, or copied from one booted before (much quicker
# than a boot where Wine runs emulated). Its wineserver stays up for the whole
# of COMMAND, so programs started one after another do not each start Wine's
# services again. With --user-display, COMMAND gets $DISPLAY when an X server
# answers there; ZALT_DISPLAY_KIND tells COMMAND which it got (user/private).
# Without COMMAND the prefix is only booted, to be copied later; a copy keeps
# what its boot wrote for the kind of display the boot had.
# Needs ZALT_WINE and WINEARCH (pick_arch in tools/lib.sh sets them).
set -u
use_user_display=
from=
while [ $# -gt 0 ]; do
    case "$1" in
        --user-display) use_user_display=1; shift ;;
        --from) from=$2; shift 2 ;;
        *) break ;;
    esac
done
export WINEPREFIX=$1; shift
wineserver=/usr/lib/wine/wineserver

xpid=
end_session() {
    "$wineserver" -k >/dev/null 2>&1
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
}
trap end_session EXIT
trap 'exit 130' INT TERM

if [ -n "$use_user_display" ] && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    export ZALT_DISPLAY_KIND=user
else
    dfile="$WINEPREFIX.display"
    : >"$dfile"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dfile" >/dev/null 2>&1 &
    xpid=$!
    for _ in $(seq 100); do [ -s "$dfile" ] && break; sleep 0.1; done
    [ -s "$dfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(tr -d '[:space:]' <"$dfile")"
    export ZALT_DISPLAY_KIND=private
fi

rm -rf "$WINEPREFIX"
if [ -n "$from" ]; then
    cp -a "$from" "$WINEPREFIX"
else
    mkdir -p "$WINEPREFIX"
    "$ZALT_WINE" wineboot -i >"$WINEPREFIX.boot.log" 2>&1
    # The private X server has no window manager, and there Wine waits 2 s
    # whenever a top-level window is hidden or destroyed unless its windows are
    # unmanaged. On the user's display the window manager must keep them: their
    # frames, task-bar entries and Alt-Tab.
    if [ "$ZALT_DISPLAY_KIND" = private ]; then
        "$ZALT_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$WINEPREFIX.boot.log" 2>&1
    fi
    # Wine's own fonts (fonts-wine), Tahoma among them, where Windows keeps
    # its fonts: Debian's Wine 8.0 looks for them at a path it cannot open
    # ("<data dir>\../fonts"), and without them a wider font stands in.
    if [ -d /usr/share/wine/fonts ]; then
        cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    fi
    "$wineserver" -w
fi
[ $# -gt 0 ] || exit 0
"$wineserver" -p
"$@"
