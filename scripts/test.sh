#!/usr/bin/env bash
# Installs the dependencies, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-test/ (apart from build/, which the
# run command keeps optimised) and runs every test: unit tests, script
# cases and the playthroughs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/configure.sh build-test -DCMAKE_BUILD_TYPE=Debug -DGX_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG="-g -O1"
cmake --build build-test -j2
cd build-test
ctest --output-on-failure -j2 --timeout 1200
