#!/usr/bin/env bash
# Installs the dependencies, builds the engine and every tool into build/
# (optimised; the tests build apart, in build-test/), builds the sample game
# folder sample/game from sample/src with those tools and runs it. Extra
# arguments go to gxengine (e.g. --headless --frames 300).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGX_SANITIZE=OFF
cmake --build build -j2 --target gxengine zadevuzi gisbuild gxpack gxcontent gxsound gxfontpic ovinrun
bash scripts/build-sample.sh build/bin sample/game
exec build/bin/gxengine --game sample/game "$@"
