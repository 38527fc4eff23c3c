#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one for a few seconds
# (FUZZ_SECONDS, default 5) on its committed corpus. Fails when a target does not build or a
# run finds a crash, a sanitizer report or a broken property. Sourced packages: see test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-5}"
targets=(ini scramble time date datetime integer)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DKELVARO_FUZZ=ON \
    -DKELVARO_BUILD_TESTS=OFF -DKELVARO_BUILD_BENCH=OFF
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}"

# New inputs go to a scratch folder (first), the committed seeds are only read (second);
# a crashing input is written under build-fuzz/artifacts.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p build-fuzz/artifacts
for name in "${targets[@]}"; do
    mkdir -p "$scratch/$name"
    echo "fuzz_$name: ${seconds} s"
    build-fuzz/fuzz/fuzz_"$name" -max_total_time="$seconds" -max_len=4096 \
        -artifact_prefix="build-fuzz/artifacts/$name-" -print_final_stats=1 \
        "$scratch/$name" "fuzz/corpus/$name" 2>&1 | tail -n 12
done
