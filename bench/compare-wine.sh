#!/usr/bin/env bash
# kelvaro.exe against the floor (bench/windows/floor.exe: a bare Win32 window with one Chinese
# label) under Wine, side by side in one sandbox (private Xvfb display with a tray host,
# private D-Bus buses, one private Wine prefix made once per run of this script), alternating
# run by run, medians over the runs:
#   start-up       exec to the main window mapped, and the CPU time the Wine process had used
#                  by then (told by the X server to bench/first_map); the wineserver's CPU
#                  over the same time
#   memory         VmRSS of the Wine process 10 s after start, window shown
#   CPU hidden     scheduler run time of the Wine process's threads per minute, started with
#                  /autorun (hidden in the tray, both tasks started, due an hour ahead), after
#                  a settle of a few seconds
#   wake-ups       context switches of its threads per minute over the same time
#   shown          the same with the window shown, measured from 10 s after start
#   wineserver     its own CPU and wake-ups over the same windows: every Wine call that waits,
#                  sets a timer or reads a message goes through it, so the program's cost
#                  there is not in the program's own figures
#   other          explorer.exe (desktop, tray icons), services.exe ... of the prefix, summed
# The Wine process is the one the script starts: wine-run.sh execs the Wine loader, which
# keeps its pid and becomes the Windows process; first_map's pid (the window's _NET_WM_PID)
# must be that pid. A resident idle program keeps the prefix's system processes up between
# runs, so each start finds them running, as on a Windows desktop.
# Usage: bench/compare-wine.sh [runs, default 5] [seconds per idle measure, default 20]
# STRIP=0 measures the executables as built (default: stripped copies, as shipped).
# Needs: cmake --build build-win --target kelvaro floor stamp, and a Linux build of
# bench/first_map (FIRST_MAP_BIN, default build-release/bench/first_map). WIN_BUILD_DIR
# selects the Windows build (default build-win).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
FIRST_MAP_BIN=${FIRST_MAP_BIN:-$here/../build-release/bench/first_map}
WIN_BUILD_DIR=${WIN_BUILD_DIR:-$here/../build-win}
FLOOR_EXE=${FLOOR_EXE:-$WIN_BUILD_DIR/bench/windows/floor.exe}
# shellcheck source=bench/windows/wine-sandbox.sh
source "$here/windows/wine-sandbox.sh"
runs=${1:-5}
idle_seconds=${2:-20}
RSS_AFTER_S=10
HIDDEN_SETTLE_S=5  # start-up and the tray icon's docking are not idle time

[ -f "$FLOOR_EXE" ] || die "no floor at $FLOOR_EXE (cmake --build build-win --target floor)"
[ -x "$FIRST_MAP_BIN" ] || die "no first_map at $FIRST_MAP_BIN"
echo "making the Wine prefix ..." >&2
make_wine_sandbox tray
install_exe "$FLOOR_EXE" "$SANDBOX/app/floor.exe"
programs=(floor kelvaro)
RESULTS=$SANDBOX/results
mkdir -p "$RESULTS"
declare -A TITLES=([floor]="Kelvaro floor" [kelvaro]="Kelvaro Ver 2.0")

# The tasks are due an hour ahead: a fresh file before each start of the program.
prepare() {
    [ "$1" = kelvaro ] || return 0
    seed_system
    seed_task 1 "$(time_ahead 3600)" 6 5
    seed_task 2 "$(time_ahead 3600)" 6 5
}

launch() {
    local program=$1
    shift
    wine_start "$program.exe" "$@"
}

# The prefix's processes other than the program, the wineserver and the resident one.
other_pids() {
    local pid server
    server=$(wineserver_pid)
    for pid in $(prefix_pids); do
        [ "$pid" = "$PROGRAM_PID" ] || [ "$pid" = "$server" ] || [ "$pid" = "$HOLD_PID" ] ||
            echo "$pid"
    done
}

# measure_idle PROGRAM STATE SECONDS: the program, the wineserver and the prefix's other
# processes over SECONDS, recorded as STATE, server-STATE and other-STATE.
measure_idle() {
    local server others s=$SANDBOX
    server=$(wineserver_pid)
    mapfile -t others < <(other_pids)
    thread_counts "$PROGRAM_PID" > "$s/program-before"
    thread_counts "$server" > "$s/server-before"
    thread_counts "${others[@]}" > "$s/others-before"
    sleep "$3"
    thread_counts "$PROGRAM_PID" > "$s/program-after"
    thread_counts "$server" > "$s/server-after"
    thread_counts "${others[@]}" > "$s/others-after"
    record_rate "$1" "$2" "$(growth "$s/program-before" "$s/program-after")" "$3"
    record_rate "$1" "server-$2" "$(growth "$s/server-before" "$s/server-after")" "$3"
    record_rate "$1" "other-$2" "$(growth "$s/others-before" "$s/others-after")" "$3"
}

shown_run() {
    local program=$1 begin server server_before
    server=$(wineserver_pid)
    prepare "$program"
    server_before=$(cpu_us "$server")
    begin=$(now_ns)
    if ! until_mapped "${TITLES[$program]}" launch "$program"; then
        echo "$program: no window of pid $PROGRAM_PID within 10 s: $(cat "$SANDBOX/$program.log")" >&2
        wine_stop
        return
    fi
    record "$program" startup-server "$(awk -v a="$(cpu_us "$server")" -v b="$server_before" \
        'BEGIN { printf "%.1f", (a - b) / 1000 }')"
    record "$program" startup "$MAPPED_MS"
    record "$program" startup-cpu "$MAPPED_CPU_MS"
    sleep_until "$((begin + RSS_AFTER_S * 1000000000))"
    record "$program" rss "$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$PROGRAM_PID/status")"
    measure_idle "$program" shown "$idle_seconds"
    wine_stop
}

hidden_run() {
    local program=$1
    prepare "$program"
    launch "$program" /autorun
    sleep "$HIDDEN_SETTLE_S"
    kill -0 "$PROGRAM_PID" 2>/dev/null || { echo "$program ended at start" >&2; return; }
    xdotool search --onlyvisible --name "^${TITLES[$program]}\$" > /dev/null 2>&1 &&
        echo "warning: $program shows its window, not hidden" >&2
    measure_idle "$program" hidden "$idle_seconds"
    wine_stop
}

echo "$runs alternating runs, idle measures of ${idle_seconds} s; $(nproc) cores," \
     "load before: $(cut -d' ' -f1-3 /proc/loadavg); $(wine_version)" >&2
for run in $(seq "$runs"); do
    # Who goes first alternates, so that a slow phase of the machine hits both alike.
    order=("${programs[@]}")
    [ $((run % 2)) -eq 0 ] && mapfile -t order < <(printf '%s\n' "${programs[@]}" | tac)
    for program in "${order[@]}"; do shown_run "$program"; done
    for program in "${order[@]}"; do hidden_run "$program"; done
    echo "run $run of $runs done" >&2
done

# row LABEL FIGURE [UNIT]: the program against the floor.
row() {
    local floor kelvaro
    floor=$(median "$RESULTS/floor.$2")
    kelvaro=$(median "$RESULTS/kelvaro.$2")
    awk -v l="$1" -v f="$floor" -v k="$kelvaro" -v u="${3:-}" 'BEGIN {
        if (f == "-" || k == "-") { d = "-"; r = "-" }
        else { d = sprintf("%+.1f", k - f); r = f > 0 ? sprintf("x%.2f", k / f) : "-" }
        printf "%-46s %10s %10s %10s %8s\n", (u == "" ? l : l " (" u ")"), f, k, d, r }'
}

echo "Wine: $(wine_version); $runs alternating runs, idle measures of ${idle_seconds} s," \
     "$(nproc) cores, load at the end: $(cut -d' ' -f1-3 /proc/loadavg); executables: $(exe_form)"
printf "%-46s %10s %10s %10s %8s\n" "figure (medians of $runs runs)" floor kelvaro difference ratio
echo "the Wine process (pid started by the script = _NET_WM_PID of the mapped window)"
row "start-up, exec to window mapped" startup ms
row "CPU used by the window's first map" startup-cpu ms
row "VmRSS ${RSS_AFTER_S} s after start" rss MiB
row "CPU per minute hidden, both tasks started" hidden ms
row "wake-ups per minute hidden" hidden-wakeups
row "CPU per minute window shown" shown ms
row "wake-ups per minute window shown" shown-wakeups
echo "the prefix's wineserver, its growth over the same windows"
row "CPU from exec to window mapped" startup-server ms
row "CPU per minute hidden" server-hidden ms
row "wake-ups per minute hidden" server-hidden-wakeups
row "CPU per minute window shown" server-shown ms
row "wake-ups per minute window shown" server-shown-wakeups
echo "the prefix's other processes (explorer.exe: desktop and tray; services.exe ...), summed"
row "CPU per minute hidden" other-hidden ms
row "wake-ups per minute hidden" other-hidden-wakeups
row "CPU per minute window shown" other-shown ms
row "wake-ups per minute window shown" other-shown-wakeups
echo "(CPU: summed /proc/PID/task/*/schedstat, growth of the threads alive at the end; wake-ups:"
echo " their voluntary and involuntary context switches. A Wine process blocks on the reply to every"
echo " wineserver request, so its count holds its server round trips, not only its timer wake-ups."
echo " The floor has no tasks, no timer, no tray icon.)"
echo
echo "each run's figures, in run order (floor | kelvaro):"
for figure in startup startup-cpu rss hidden hidden-wakeups shown shown-wakeups startup-server \
        server-hidden server-hidden-wakeups server-shown server-shown-wakeups other-hidden \
        other-hidden-wakeups other-shown other-shown-wakeups; do
    printf "  %-22s %s | %s\n" "$figure" "$(paste -sd' ' "$RESULTS/floor.$figure" 2>/dev/null)" \
        "$(paste -sd' ' "$RESULTS/kelvaro.$figure" 2>/dev/null)"
done
