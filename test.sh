#!/usr/bin/env bash
# Installs what is missing, builds the program with its tests and runs every test; without
# arguments (a full run, as CI does) it also builds the program with clang (build-clang/, its
# warnings shown) and, after the tests, builds the parsers' fuzz targets with clang and runs
# each for a few seconds. Arguments go to ctest (-L unit: the fast tests only).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" \
    "${DESKTOP_TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
if [ $# -eq 0 ]; then
    cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++-14 -DKELVARO_BUILD_TESTS=OFF -DKELVARO_BUILD_BENCH=OFF
    cmake --build build-clang --target kelvaro
fi
ctest --test-dir build --output-on-failure "$@"
if [ $# -eq 0 ]; then scripts/fuzz.sh; fi
