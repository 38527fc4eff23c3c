#!/usr/bin/env bash
# Cross-builds the Windows tree in build-win/ with mingw-w64 (its tests included).
# Exit status 77 where mingw-w64 is not installed, so that CTest reports a skip.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
    echo "mingw-w64 is not installed: skipped"
    exit 77
fi
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DKELVARO_BUILD_BENCH=OFF "$@"
cmake --build build-win
