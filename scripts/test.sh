#!/usr/bin/env bash
# Installs the dependencies, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer into build/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
mkdir -p build
bash scripts/configure.sh build -DCMAKE_BUILD_TYPE=Debug -DGX_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG="-g -O1"
cmake --build build -j2
cd build
ctest --output-on-failure -j2 --timeout 600
