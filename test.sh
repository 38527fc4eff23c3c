#!/usr/bin/env bash
# Installs what is missing, builds the program with its tests and runs every test, then
# builds the parsers' fuzz targets with clang and runs each for a few seconds.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
ctest --test-dir build --output-on-failure "$@"
scripts/fuzz.sh
