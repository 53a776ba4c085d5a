# Shared by tools/start.sh and tools/test.sh: installs what is missing, picks
# the Wine that can run here, builds, and runs commands in a loopback-only
# network namespace with their own Wine prefix and X server.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_deps() {
    local need=()
    command -v i686-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-i686-posix)
    command -v x86_64-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-x86-64-posix)
    command -v cmake >/dev/null || need+=(cmake)
    command -v ninja >/dev/null || need+=(ninja-build)
    command -v Xvfb >/dev/null || need+=(xvfb)
    command -v import >/dev/null || need+=(imagemagick)
    command -v ip >/dev/null || need+=(iproute2)
    command -v unshare >/dev/null || need+=(util-linux)
    [ -x /usr/lib/wine/wine64 ] || need+=(wine64)
    [ -d /usr/src/googletest/googletest ] || need+=(googletest)
    dpkg -s wine32:i386 >/dev/null 2>&1 || need+=(wine wine32:i386)
    if [ ${#need[@]} -gt 0 ]; then
        echo "installing: ${need[*]}"
        if ! dpkg --print-foreign-architectures | grep -qx i386; then
            as_root dpkg --add-architecture i386
        fi
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
    fi
}

# The product is 32-bit. Some hosts run 64-bit user code only; there 32-bit
# Wine cannot start, and the same sources are built and run as 64-bit.
pick_arch() {
    if /usr/lib/wine/wine --version >/dev/null 2>&1; then
        ARCH=i686
        export ZALT_WINE=/usr/lib/wine/wine
        export WINEARCH=win32
    else
        ARCH=x86_64
        export ZALT_WINE=/usr/lib/wine/wine64
        export WINELOADER=/usr/lib/wine/wine64
        export WINEARCH=win64
        echo "note: this host cannot execute 32-bit code; running the 64-bit build under wine64"
    fi
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
}

# build DIR ARCH [cmake args...] [-- targets...]
configure_and_build() {
    local dir=$1 arch=$2; shift 2
    local args=() targets=()
    while [ $# -gt 0 ]; do
        if [ "$1" = "--" ]; then shift; targets=("$@"); break; fi
        args+=("$1"); shift
    done
    cmake -S "$ROOT" -B "$dir" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw-$arch.cmake" \
        -DCMAKE_BUILD_TYPE=Release "${args[@]}" >/dev/null
    if [ ${#targets[@]} -gt 0 ]; then
        cmake --build "$dir" --target "${targets[@]}"
    else
        cmake --build "$dir"
    fi
}

# in_sandbox PREFIX_DIR COMMAND...: runs COMMAND with only loopback, a fresh
# Wine prefix and a private X server; ends the prefix's wineserver afterwards.
in_sandbox() {
    export WINEPREFIX=$1; shift
    local ns=(unshare -n)
    [ "$(id -u)" -eq 0 ] || ns=(unshare -rn)
    "${ns[@]}" bash -c '
        ip link set lo up
        rm -rf "$WINEPREFIX"; mkdir -p "$WINEPREFIX"
        if [ -z "${ZALT_USE_DISPLAY:-}" ]; then
            dfile="$WINEPREFIX.display"; : >"$dfile"
            Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dfile" >/dev/null 2>&1 &
            xpid=$!
            for _ in $(seq 100); do [ -s "$dfile" ] && break; sleep 0.1; done
            [ -s "$dfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
            export DISPLAY=":$(tr -d "[:space:]" <"$dfile")"
        fi
        "$ZALT_WINE" wineboot -i >"$WINEPREFIX.boot.log" 2>&1
        # Without a window manager, Wine waits 2 s whenever a top-level
        # window is hidden or destroyed unless its windows are unmanaged.
        "$ZALT_WINE" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >>"$WINEPREFIX.boot.log" 2>&1
        /usr/lib/wine/wineserver -w
        "$@"; rc=$?
        /usr/lib/wine/wineserver -k >/dev/null 2>&1
        [ -n "${xpid:-}" ] && kill "$xpid" 2>/dev/null
        exit $rc
    ' sandbox "$@"
}
