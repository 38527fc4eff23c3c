#!/usr/bin/env bash
# Installs what is missing, builds the program with its tests and runs every test; without
# arguments (a full run, as CI does) it then builds the parsers' fuzz targets with clang and
# runs each for a few seconds. Arguments go to ctest (-L unit: the fast tests only).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" \
    "${DESKTOP_TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
ctest --test-dir build --output-on-failure "$@"
if [ $# -eq 0 ]; then scripts/fuzz.sh; fi
