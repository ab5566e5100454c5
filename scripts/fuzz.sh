#!/usr/bin/env bash
# A fuzzing campaign over every reader: builds the libFuzzer targets with
# clang into build-fuzz/, runs each on its corpus for SECONDS (default 60),
# merges the inputs that reach new edges back into fuzz/corpus/<name>, and
# prints executions, executions per second and coverage per target.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
#   TARGET names like fuzz_png (default: every fuzz/fuzz_*.cpp).
# A crash leaves its reproducer in build-fuzz/fuzz-runs/<target>/ and makes
# the exit status 1; the other targets still run. Runs at nice 10, one target
# at a time.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]" >&2; exit 2; }
shift || true
build=build-fuzz
# Absolute paths throughout: some targets change into their own folder
# before libFuzzer reads the corpus.
runs=$PWD/$build/fuzz-runs

if [ $# -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for source in fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ bash scripts/configure.sh "$build" -DGX_FUZZ=ON -DGX_BUILD_TESTS=OFF \
        -DGX_BUILD_BENCHMARKS=OFF
fi
nice -n 10 cmake --build "$build" -j2 --target "${targets[@]}" zadevuzi gisbuild gxpack

# The whole-save target restores into the running sample game.
if [[ " ${targets[*]} " == *" fuzz_game_save "* ]]; then
    bash scripts/build-sample.sh "$build/bin" "$build/sample-game"
    export GX_FUZZ_GAME=$PWD/$build/sample-game
    # A runtime folder of its own: the sample running anywhere else on the
    # machine holds the single-instance lock in the shared one.
    export XDG_RUNTIME_DIR=$runs/runtime
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
fi

# The last value of a libFuzzer statistic ("stat::name: value") in a log.
stat() { sed -n "s/^stat::$1: *//p" "$2" | tail -1; }

crashed=0
summary=()
for target in "${targets[@]}"; do
    name=${target#fuzz_}
    corpus=$PWD/fuzz/corpus/$name
    work=$runs/$target
    rm -rf "$work"
    mkdir -p "$work/new" "$corpus"
    before=$(ls "$corpus" | wc -l)
    echo "== $target: $seconds s on $corpus"
    status=0
    nice -n 10 "$PWD/$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$work/" "$work/new" "$corpus" > "$work/run.log" 2>&1 || status=$?
    coverage=$(grep -o 'cov: [0-9]*' "$work/run.log" | tail -1 | cut -d' ' -f2)
    features=$(grep -o 'ft: [0-9]*' "$work/run.log" | tail -1 | cut -d' ' -f2)
    result="ok"
    if [ "$status" -ne 0 ]; then
        crashed=1
        result="CRASH ($(ls "$work" | grep -E '^(crash|leak|timeout|oom|slow-unit)-' | tr '\n' ' '))"
        tail -40 "$work/run.log"
    fi
    # Only inputs that reach new edges join the kept corpus (hit counts would
    # add hundreds of files a run).
    nice -n 10 "$PWD/$build/bin/$target" -merge=1 -use_counters=0 "$corpus" "$work/new" > "$work/merge.log" 2>&1 || true
    added=$(( $(ls "$corpus" | wc -l) - before ))
    line=$(printf '%-22s %12s execs %8s/s  cov %6s  ft %6s  +%d inputs  %s' "$target" \
        "$(stat number_of_executed_units "$work/run.log")" "$(stat average_exec_per_sec "$work/run.log")" \
        "${coverage:-?}" "${features:-?}" "$added" "$result")
    echo "$line"
    summary+=("$line")
done

echo
echo "== Summary ($seconds s per target; logs in $build/fuzz-runs/)"
printf '%s\n' "${summary[@]}"
exit $crashed
