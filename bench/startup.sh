#!/usr/bin/env bash
# Start-up of the program against the floor (bench/floor.cpp), alternating run by run in one
# sandbox with a tray host: wall time from the launch to the main window's first map and
# the CPU time used by then, both told by the X server to bench/first_map (nothing polls).
# Usage: bench/startup.sh [runs, default 10]
# KELVARO_BIN selects the program, FLOOR_BIN and FIRST_MAP_BIN the helpers (default: beside
# it, in bench/). STARTUP_SETTINGS=empty starts the program without the two seeded tasks.
# Extra environment for both, e.g. QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (Qt's accessibility
# bridge on, as under a screen reader), is simply passed through.
set -uo pipefail
source "$(dirname "$0")/sandbox.sh"
runs=${1:-10}
FLOOR_BIN=${FLOOR_BIN:-$(dirname "$KELVARO_BIN")/bench/floor}
[ -x "$FLOOR_BIN" ] || die "no floor at $FLOOR_BIN"

make_sandbox tray
cp "$FLOOR_BIN" "$SANDBOX/app/floor"
[ "${STARTUP_SETTINGS:-}" = empty ] && printf '[System]\nDataFileCreate=Success!\nPleaseAR=0\n' > "$SANDBOX/app/ShutDown.Dat"
declare -A TITLES=([floor]="Kelvaro floor" [kelvaro]="Kelvaro Ver 2.0")
declare -A WALL CPU

launch() {
    check_isolation
    "$SANDBOX/app/$1" > "$SANDBOX/$1.log" 2>&1 &
    PROGRAM_PID=$!
    CHILDREN+=("$PROGRAM_PID")
}

median() {
    tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "-"; exit }
        print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for run in $(seq "$runs"); do
    order=(floor kelvaro)
    [ $((run % 2)) -eq 0 ] && order=(kelvaro floor)
    for program in "${order[@]}"; do
        if until_mapped "${TITLES[$program]}" launch "$program"; then
            WALL[$program]+="$MAPPED_MS "
            CPU[$program]+="$MAPPED_CPU_MS "
        else
            echo "run $run: $program mapped no window within 10 s: $(cat "$SANDBOX/$program.log")" >&2
        fi
        stop_program
    done
done

echo "start-up to the main window's first map, $runs alternating runs (load before the last:" \
     "$(cut -d' ' -f1-3 /proc/loadavg))"
printf "%-34s %10s %10s %10s\n" "median" floor kelvaro difference
for figure in WALL CPU; do
    declare -n values=$figure
    f=$(echo "${values[floor]:-}" | median)
    k=$(echo "${values[kelvaro]:-}" | median)
    label="wall time (ms)"
    [ "$figure" = CPU ] && label="CPU used by then (ms)"
    awk -v l="$label" -v f="$f" -v k="$k" 'BEGIN {
        d = (f == "-" || k == "-") ? "-" : sprintf("%+.1f", k - f)
        printf "%-34s %10s %10s %10s\n", l, f, k, d }'
    echo "  floor: ${values[floor]:-}" >&2
    echo "  kelvaro: ${values[kelvaro]:-}" >&2
done
echo "(CPU: summed /proc/PID/task/*/schedstat of the threads alive at the map)"
