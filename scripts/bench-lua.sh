#!/usr/bin/env bash
# Installs Lua 5.4 (for this benchmark only; the tests never need it),
# builds the script VM benchmark in build-bench/ and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v lua5.4 >/dev/null; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends lua5.4
fi
bash scripts/configure.sh build-bench -DCMAKE_BUILD_TYPE=Release
cmake --build build-bench -j1 --target gxbench_ovin_vs_lua
build-bench/bin/gxbench_ovin_vs_lua "$@"
