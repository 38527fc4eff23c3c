#!/usr/bin/env bash
# Runs the Windows tree's tests (label windows) under Wine; exit status 77 (a skip for
# CTest) where the tree could not be built here or Wine is missing.
set -euo pipefail
tree=${1:?the Windows build folder}
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || [ ! -f "$tree/CTestTestfile.cmake" ]; then
    echo "no Windows tree: skipped"
    exit 77
fi
if ! command -v wine64 >/dev/null && ! command -v wine >/dev/null && [ ! -x /usr/lib/wine/wine64 ]; then
    echo "Wine is not installed: skipped"
    exit 77
fi
exec ctest --test-dir "$tree" -L windows --output-on-failure -j2
