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

# The package manager's locks are fcntl locks (not flock ones): /proc/locks
# lists them by device and inode. apt_lock_holder prints the process that
# holds one, if any.
apt_lock_holder() {
    local f dev ino keys=()
    for f in /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock; do
        read -r dev ino < <(stat -c '%d %i' "$f" 2>/dev/null) || continue
        keys+=("$(printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xfff00))) "$ino")")
    done
    awk -v keys=" ${keys[*]} " '{ for (i = 2; i <= NF; i++) if (index(keys, " " $i " ")) { print $(i - 1); exit } }' /proc/locks
}

# apt_get ARGS...: apt-get, once no other install or the system's updates
# hold the lock, waiting for it until $apt_until (in SECONDS). apt-get waits
# itself (DPkg::Lock::Timeout) only for dpkg's locks, not for those of its
# lists and downloads.
apt_get() {
    local holder left
    holder=$(apt_lock_holder)
    if [ -n "$holder" ] && [ "$SECONDS" -lt "$apt_until" ]; then
        echo "waiting up to $((apt_until - SECONDS)) s for another install or the system's updates to let go of the package manager's lock (process $holder$(sed 's/^/, /' "/proc/$holder/comm" 2>/dev/null))" >&2
        while [ -n "$(apt_lock_holder)" ] && [ "$SECONDS" -lt "$apt_until" ]; do sleep 1; done
    fi
    left=$((apt_until - SECONDS))
    [ "$left" -gt 0 ] || left=0
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$left" "$@"
}

apt_install() {
    [ $# -gt 0 ] || return 0
    echo "installing: $*"
    apt_until=$((SECONDS + ${ZALT_APT_WAIT:-600}))
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
    fi
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "$@" >/dev/null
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
