#!/usr/bin/env bash
# Runs inside the sandbox of tools/lib.sh (tools/test.sh starts it): runs the
# test executables of BUILD_DIR under Wine and reports every result; the
# counts go to BUILD_DIR/test-run/summary.
#   run-suites.sh BUILD_DIR
# Each suite is split into ZALT_LANES shards (default: half the processors
# shared among the kinds of prefix, at most 4) that run side by side, each
# lane in a Wine prefix, X server and copy of the programs of its own (the
# tests write files beside the executables).
# With ZALT_WOW64=1 (the default on CI) the end-to-end tests also run in a
# 64-bit prefix, where the 32-bit programs run as on 64-bit Windows (WoW64).
# Needs ARCH (pick_arch of tools/lib.sh).
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"

if [ "${1:-}" = --lane ]; then
    # --lane LANE_DIR SHARD SHARDS SUITE...: one lane, in its wine session.
    dir=$2 shard=$3 shards=$4; shift 4
    cd "$dir"
    "$ZALT_WINE" bin/SessionAnchor.exe >/dev/null 2>&1 &
    for _ in $(seq 600); do [ -e session-anchor.ready ] && break; sleep 0.1; done
    for suite in "$@"; do
        GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard \
            timeout 600 "$ZALT_WINE" "$dir/bin/${suite}_tests.exe" --gtest_color=no >"$dir/$suite.log" 2>&1
        echo $? >"$dir/$suite.rc"
    done
    exit 0
fi

build=$1
work="$build/test-run"
rm -rf "$work"
mkdir -p "$work"
suites=(platform controls manager e2e)

# kind: a prefix kind and the suites run there
kinds=()
if [ "$ARCH" = i686 ]; then
    kinds+=("win32:${suites[*]}")
    # CI has the time for it; a run at the desk would take half as long again.
    wow64=${ZALT_WOW64:-}
    [ -n "$wow64" ] || { [ "${CI:-}" = true ] && wow64=1; }
    [ "$wow64" != 1 ] || kinds+=("win64:e2e")
else
    kinds+=("win64:${suites[*]}")
fi
# Lanes of both kinds run at once; more than half the processors busy makes
# the timed tests miss their marks.
lanes=${ZALT_LANES:-$(( $(nproc) / 2 / ${#kinds[@]} ))}
[ "$lanes" -ge 1 ] || lanes=1
[ "$lanes" -le 4 ] || lanes=4

# Per kind of prefix: one boot, which every lane then copies.
run_kind() {
    local wine=$1; shift
    local began=$SECONDS lane dir pids=()
    use_wine "$wine"
    bash "$here/wine-session.sh" "$work/booted-$wine" || { echo "the $wine prefix did not boot" >&2; return 1; }
    echo "$wine prefix booted in $((SECONDS - began)) s"
    for ((lane = 0; lane < lanes; lane++)); do
        dir="$work/$wine-$lane"
        mkdir -p "$dir"
        cp -a "$build/bin" "$dir/bin"
        (bash "$here/wine-session.sh" --from "$work/booted-$wine" "$dir/prefix" \
             bash "$here/run-suites.sh" --lane "$dir" "$lane" "$lanes" "$@"
         rm -rf "$dir/prefix" "$dir/bin") &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid"; done
    rm -rf "$work/booted-$wine"
    echo "$wine: $* ran in $((SECONDS - began)) s"
}

pids=()
for kind in "${kinds[@]}"; do
    read -r -a kind_suites <<<"${kind#*:}"
    run_kind "${kind%%:*}" "${kind_suites[@]}" &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

# The results, per kind of prefix and suite; the output of each failed test.
passed=0 failed=0
for kind in "${kinds[@]}"; do
    wine=${kind%%:*}
    read -r -a kind_suites <<<"${kind#*:}"
    for suite in "${kind_suites[@]}"; do
        ok=0 bad=0 broken=
        for ((lane = 0; lane < lanes; lane++)); do
            log="$work/$wine-$lane/$suite.log"
            rc=$(cat "$work/$wine-$lane/$suite.rc" 2>/dev/null || echo "none")
            # Console programs of the tests write into the same output, and
            # Wine's console ends lines with CR LF.
            n=$(tr -d '\r' 2>/dev/null <"$log" | grep -caE '\[       OK \] [^ ]+ \([0-9]+ ms\)$') || true
            f=$(tr -d '\r' 2>/dev/null <"$log" | grep -caE '\[  FAILED  \] [^ ]+ \([0-9]+ ms\)$') || true
            ok=$((ok + ${n:-0}))
            bad=$((bad + ${f:-0}))
            if [ "${f:-0}" -gt 0 ]; then
                tr -d '\r' <"$log" | awk '/\[ RUN      \]/ {block = ""} {block = block $0 "\n"}
                     /\[  FAILED  \] [^ ]+ \([0-9]+ ms\)$/ {printf "%s", block}' 
            fi
            if [ "$rc" != 0 ] && [ "${f:-0}" -eq 0 ]; then
                broken+=" lane $lane: exit $rc"
                echo "--- $wine $suite, lane $lane, ended with exit code $rc; the end of its output:"
                tail -n 30 "$log" 2>/dev/null
            fi
        done
        [ -z "$broken" ] || bad=$((bad + 1))
        printf '%-6s %-9s %4d passed, %d failed%s\n' "$wine" "$suite" "$ok" "$bad" "${broken:+ (}${broken# }${broken:+)}"
        passed=$((passed + ok))
        failed=$((failed + bad))
    done
done
echo "logs: $work"
# tools/test.sh ends its output with this line.
echo "$passed passed, $failed failed" >"$work/summary"
[ "$failed" -eq 0 ]
