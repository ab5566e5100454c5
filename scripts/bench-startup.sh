#!/usr/bin/env bash
# Times gxengine's start-up as a whole process beside the bare start-up
# baseline (bench/startup_baseline.cpp: SDL video, audio and controllers, a
# 1024 x 768 OpenGL 3.3 core context, one clear and present): wall time,
# processor time and peak memory of each, runs taken in turn (A B A B ...)
# after one warm-up each, so a machine whose speed drifts affects both alike.
# It builds nothing; build first, e.g.
#   cmake --build build --target gxengine gxbench_startup_baseline
#   bash scripts/build-sample.sh build/bin sample/game
# Usage: scripts/bench-startup.sh [BUILD_DIR] [GAME_DIR] [RUNS]
#   defaults: build, sample/game, 7. Both run headless; gxengine as
#   --headless --fixed-step --frames 1, with a throw-away home and runtime
#   folder so the player's saves and the one-instance lock stay untouched.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
GAME=${2:-sample/game}
RUNS=${3:-7}

fail() {
    echo "bench-startup: $*" >&2
    exit 1
}

[ -x /usr/bin/time ] || fail "/usr/bin/time is missing (apt-get install time)"
[ -x "$BUILD/bin/gxengine" ] || fail "$BUILD/bin/gxengine is missing (build it first)"
[ -x "$BUILD/bin/gxbench_startup_baseline" ] || fail "$BUILD/bin/gxbench_startup_baseline is missing (build it first)"
[ -d "$GAME" ] || fail "$GAME is not a game folder (scripts/build-sample.sh makes the sample's)"
[[ "$RUNS" =~ ^[1-9][0-9]*$ ]] || fail "RUNS must be a positive number"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -m 700 "$WORK/home" "$WORK/run"
ENGINE=("$(realpath "$BUILD/bin/gxengine")" --game "$(realpath "$GAME")" --headless --fixed-step --frames 1)
BASELINE=("$(realpath "$BUILD/bin/gxbench_startup_baseline")" --headless)

# Appends "wall user sys peak_kB" of one run to FILE; a failed run stops the bench.
measure() {
    local file=$1
    shift
    HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run" /usr/bin/time -f "%e %U %S %M" -o "$WORK/one" "$@" \
        >"$WORK/output" 2>&1 || { cat "$WORK/output" >&2; fail "$1 failed"; }
    cat "$WORK/one" >>"$file"
}

measure /dev/null "${ENGINE[@]}"
measure /dev/null "${BASELINE[@]}"
for _ in $(seq "$RUNS"); do
    measure "$WORK/engine" "${ENGINE[@]}"
    measure "$WORK/baseline" "${BASELINE[@]}"
done

# Minimum and median of wall seconds, processor seconds and peak MiB.
summary() {
    awk '{ print $1, $2 + $3, $4 / 1024 }' "$1" | sort -n -k1,1 | awk -v name="$2" '
        { wall[NR] = $1; cpu[NR] = $2; peak[NR] = $3 }
        function median(a, n,    i, j, t) {
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        END {
            printf "%-9s wall %.3f s (best %.3f)  cpu %.3f s  peak %.1f MiB\n", name, median(wall, NR), wall[1],
                   median(cpu, NR), median(peak, NR)
            printf "%s %s %s\n", median(wall, NR), median(cpu, NR), median(peak, NR) > "/dev/stderr"
        }'
}

echo "$RUNS runs each, medians (A B A B ..., one warm-up each):"
summary "$WORK/engine" gxengine 2>"$WORK/engine.median"
summary "$WORK/baseline" baseline 2>"$WORK/baseline.median"
read -r ew ec ep <"$WORK/engine.median"
read -r bw bc bp <"$WORK/baseline.median"
awk -v ew="$ew" -v ec="$ec" -v ep="$ep" -v bw="$bw" -v bc="$bc" -v bp="$bp" \
    'BEGIN { printf "ratio     wall %.2f  cpu %.2f  peak %.2f\n", ew / bw, ec / bc, ep / bp }'
