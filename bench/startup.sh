#!/usr/bin/env bash
# Time from the program's start to its main window mapped under Xvfb, over several runs.
# Usage: bench/startup.sh [runs, default 10]   (KELVARO_BIN selects the executable)
set -uo pipefail
source "$(dirname "$0")/sandbox.sh"
runs=${1:-10}

make_sandbox
times=()
for run in $(seq "$runs"); do
    begin=$(date +%s%N)
    start_program
    if wait_for_window 10; then
        times+=($((($(date +%s%N) - begin) / 1000000)))
    else
        echo "run $run: no main window within 10 s; the program's output:" >&2
        cat "$SANDBOX/program.log" >&2
    fi
    stop_program
done
[ ${#times[@]} -gt 0 ] || die "the main window never showed"
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "start-up to the main window mapped, ${#times[@]} runs (ms): $(echo $sorted)"
echo "$sorted" | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median %.0f ms (target under 100 ms), min %d ms, max %d ms\n", m, v[1], v[NR] }'
echo "(polled with xdotool search --onlyvisible every few ms)"
