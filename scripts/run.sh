#!/usr/bin/env bash
# Installs the dependencies, builds the engine and every tool into build/
# (optimised; the tests build apart, in build-test/), builds the sample game
# folder sample/game from sample/src with those tools and runs it. Extra
# arguments go to gxengine (e.g. --headless --frames 300).
#
# A --headless run without --input or --screenshot of its own plays the
# sample-title playthrough's first run (the opening skipped by a click, the
# title, a new game) on the fixed step and saves what it shows into
# build/screenshots/: opening.png (frame 40), title.png (frame 120) and
# last.png (the last frame; 330 unless --frames says otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGX_SANITIZE=OFF
cmake --build build -j2 --target gxengine zadevuzi gisbuild gxpack gxcontent gxsound gxfontpic ovinrun
bash scripts/build-sample.sh build/bin sample/game

has() {
    local wanted=$1 arg; shift
    for arg in "$@"; do [ "$arg" = "$wanted" ] && return 0; done
    return 1
}

if ! has --headless "$@" || has --input "$@" || has --screenshot "$@"; then
    exec build/bin/gxengine --game sample/game "$@"
fi
shots=build/screenshots
mkdir -p "$shots"
defaults=()
has --fixed-step "$@" || defaults+=(--fixed-step)
has --frames "$@" || defaults+=(--frames 330)
build/bin/gxengine --game sample/game "${defaults[@]}" \
    --input tests/playthrough/cases/sample-title/opening-title-new-game.txt \
    --screenshot "40:$shots/opening.png" --screenshot "120:$shots/title.png" --screenshot "$shots/last.png" "$@"
echo "run.sh: screenshots in $(pwd)/$shots: opening.png, title.png, last.png"
