#!/usr/bin/env bash
# Installs the dependencies, builds the engine into build/ and runs it on the
# bundled sample game. Extra arguments go to gxengine (e.g. --headless).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
mkdir -p build
bash scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGX_SANITIZE=OFF
cmake --build build -j2 --target gxengine gxpack
exec build/bin/gxengine --game sample "$@"
