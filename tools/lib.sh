# Shared by tools/start.sh, tools/test.sh and tools/run-test.sh: installs what
# is missing, picks how the 32-bit build can run here, builds, and runs
# commands in a loopback-only network namespace (tools/wine-session.sh then
# gives each its own Wine prefix and X server).

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Runs 32-bit Wine through qemu on hosts that execute no 32-bit code; CI and
# the developers' machines have ../shared beside the clone.
RUN_I386="$ROOT/../shared/tools/i386/run-i386.sh"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

host_runs_i386() { /usr/lib/wine/wine --version >/dev/null 2>&1; }

apt_install() {
    [ $# -gt 0 ] || return 0
    echo "installing: $*"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
    fi
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}

install_deps() {
    local need=()
    command -v i686-w64-mingw32-g++-win32 >/dev/null || need+=(g++-mingw-w64-i686-win32)
    command -v cmake >/dev/null || need+=(cmake)
    command -v ninja >/dev/null || need+=(ninja-build)
    command -v Xvfb >/dev/null || need+=(xvfb)
    command -v xdpyinfo >/dev/null || need+=(x11-utils)
    command -v import >/dev/null || need+=(imagemagick)
    command -v ip >/dev/null || need+=(iproute2)
    command -v unshare >/dev/null || need+=(util-linux)
    [ -x /usr/lib/wine/wine64 ] || need+=(wine64)
    [ -d /usr/src/googletest/googletest ] || need+=(googletest)
    dpkg -s wine32:i386 >/dev/null 2>&1 || need+=(wine wine32:i386)
    # Wine's own Tahoma and the other fonts Windows has: without them a wider
    # font stands in, and texts laid out for Tahoma are cut.
    dpkg -s fonts-wine >/dev/null 2>&1 || need+=(fonts-wine)
    apt_install "${need[@]}"
    need=()
    if ! host_runs_i386 && [ -x "$RUN_I386" ]; then
        # What run-i386.sh needs, so that it never installs anything itself.
        [ -x /usr/bin/qemu-i386-static ] || need+=(qemu-user-static)
        [ -d /usr/lib/gcc/x86_64-linux-gnu/12/32 ] || need+=(gcc-multilib)
    fi
    if [ "${ZALT_ARCH:-}" = x86_64 ] || { ! host_runs_i386 && [ ! -x "$RUN_I386" ]; }; then
        command -v x86_64-w64-mingw32-g++-win32 >/dev/null || need+=(g++-mingw-w64-x86-64-win32)
    fi
    apt_install "${need[@]}"
}

# use_wine win32|win64: the Wine that runs the programs, and the kind of
# prefix (a 32-bit Windows, or a 64-bit one that runs them through WoW64).
use_wine() {
    if [ "$1" = win32 ]; then
        export ZALT_WINE=/usr/lib/wine/wine WINEARCH=win32
        unset WINELOADER
    else
        export ZALT_WINE=/usr/lib/wine/wine64 WINELOADER=/usr/lib/wine/wine64 WINEARCH=win64
    fi
}

# The product is 32-bit and its tests run as 32-bit: natively where the host
# executes 32-bit code, else through qemu (run-i386.sh). Only where neither
# works, or ZALT_ARCH=x86_64 asks for it, the same sources are built and run
# as 64-bit. Sets ARCH and RUNNER (native, qemu).
pick_arch() {
    RUNNER=native
    if [ "${ZALT_ARCH:-}" != x86_64 ] && host_runs_i386; then
        ARCH=i686
        use_wine win32
    elif [ "${ZALT_ARCH:-}" != x86_64 ] && [ -x "$RUN_I386" ] && "$RUN_I386" /usr/lib/wine/wine --version >/dev/null 2>&1; then
        ARCH=i686
        RUNNER=qemu
        use_wine win32
        echo "note: this host executes no 32-bit code; the 32-bit build runs through qemu ($RUN_I386)"
    else
        ARCH=x86_64
        use_wine win64
        if [ "${ZALT_ARCH:-}" = x86_64 ]; then
            echo "note: running the 64-bit build (ZALT_ARCH=x86_64)"
        else
            echo "note: this host executes no 32-bit code and $RUN_I386 is missing or does not work;"
            echo "      running the 64-bit build of the same sources under wine64 instead"
        fi
    fi
    export ARCH RUNNER WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
}

# configure_and_build DIR ARCH [cmake args...] [-- targets...]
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

# sandbox COMMAND...: runs COMMAND with loopback as its only network; through
# qemu's user emulation when RUNNER is qemu.
sandbox() {
    if [ "$RUNNER" = qemu ]; then
        "$RUN_I386" "$@"
        return
    fi
    local ns=(unshare -n)
    [ "$(id -u)" -eq 0 ] || ns=(unshare -rn)
    "${ns[@]}" bash -c 'ip link set lo up && exec "$@"' sandbox "$@"
}

# in_sandbox PREFIX_DIR COMMAND...: COMMAND in the sandbox, with a fresh Wine
# prefix and a private X server of its own.
in_sandbox() {
    local prefix=$1; shift
    sandbox bash "$ROOT/tools/wine-session.sh" "$prefix" "$@"
}
