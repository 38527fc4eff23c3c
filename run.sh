#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKELVARO_BUILD_TESTS=OFF -DKELVARO_BUILD_BENCH=OFF
cmake --build build-release
exec build-release/kelvaro "$@"
