#!/usr/bin/env bash
# The program against the floor (a bare Qt window with one Chinese label), side by side in
# one sandbox, alternating run by run, medians over the runs:
#   start-up       exec to the main window mapped, and the CPU time the program had used
#                  by then (told by the X server to bench/first_map, nothing polled)
#   memory         VmRSS 10 s after start, window shown
#   CPU hidden     scheduler run time of all threads per minute, started with /autorun
#                  (hidden in the tray, both seeded tasks started)
#   wake-ups       context switches of all threads per minute over the same time
#                  (/proc/PID/task/*/status), hidden and shown
#   CPU shown      the same with the window shown, measured from 10 s after start
#   references     the floor ticking each second (FLOOR_TICK=1), and, hidden, waking once a
#                  minute to rewrite a tray icon's tooltip (FLOOR_TICK=60 FLOOR_TRAY=1)
#   tick           one tick with the real file unchanged (tick_bench, TickOnDisk)
# Usage: bench/compare.sh [runs, default 7] [CPU seconds per run, default 20]
# HIDDEN_SETTLE_S (default 3) is how long after the start the hidden measure begins;
# HIDDEN_ONLY=1 skips the start-up and shown runs.
# BEFORE_BIN names another build of the program (the one before a change) measured in the
# same runs, alternating with the rest, and shown in a table of its own beside this one.
# BUILD_DIR selects the build (default build-release: configure it with
#   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
#         -DKELVARO_BUILD_BENCH=ON -DKELVARO_BUILD_TESTS=OFF
#   cmake --build build-release --target kelvaro floor first_map tick_bench)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
BUILD_DIR=${BUILD_DIR:-$here/../build-release}
KELVARO_BIN=${KELVARO_BIN:-$BUILD_DIR/kelvaro}
FLOOR_BIN=${FLOOR_BIN:-$BUILD_DIR/bench/floor}
TICK_BIN=${TICK_BIN:-$BUILD_DIR/bench/tick_bench}
FIRST_MAP_BIN=${FIRST_MAP_BIN:-$BUILD_DIR/bench/first_map}
BEFORE_BIN=${BEFORE_BIN:-}
source "$here/sandbox.sh"
runs=${1:-7}
cpu_seconds=${2:-20}
RSS_AFTER_S=10
# Start-up and the tray icon's docking are not idle time. Qt wakes once more about 30 s after
# a tray icon shows; HIDDEN_SETTLE_S=40 measures past it, as the program lives all day.
HIDDEN_SETTLE_S=${HIDDEN_SETTLE_S:-3}
HIDDEN_ONLY=${HIDDEN_ONLY:-}  # 1: only the hidden measures

[ -x "$FLOOR_BIN" ] || die "no floor at $FLOOR_BIN"
make_sandbox tray
cp "$FLOOR_BIN" "$SANDBOX/app/floor"
programs=(floor ticking kelvaro)
if [ -n "$BEFORE_BIN" ]; then
    [ -x "$BEFORE_BIN" ] || die "no program at BEFORE_BIN=$BEFORE_BIN"
    cp "$BEFORE_BIN" "$SANDBOX/app/before"
    programs+=(before)
fi
# "minute" is measured hidden only: the floor with a tray icon whose tooltip it rewrites
# once a minute, the least any tray program showing minutes left pays.
hidden_programs=("${programs[@]}" minute)
RESULTS=$SANDBOX/results
mkdir -p "$RESULTS"

declare -A TITLES=([floor]="Kelvaro floor" [ticking]="Kelvaro floor" [minute]="Kelvaro floor"
                   [kelvaro]="Kelvaro Ver 2.0" [before]="Kelvaro Ver 2.0")

launch() {
    local program=$1
    shift
    TITLE=${TITLES[$program]}
    # "ticking" is the floor with a label rewritten every second.
    local binary=$program tick=0 tray=0
    case $program in
        ticking) binary=floor tick=1 ;;
        minute) binary=floor tick=60 tray=1 ;;
    esac
    start_logged "$SANDBOX/$program.log" env FLOOR_TICK="$tick" FLOOR_TRAY="$tray" \
        "$SANDBOX/app/$binary" "$@"
}

# measure_idle PROGRAM STATE SECONDS: the program's scheduler run time over SECONDS, in ms
# per minute, and its wake-ups per minute, recorded as STATE and STATE-wakeups. Counted per
# thread: a thread that ends meanwhile (Qt's pooled threads end after 30 s idle) takes its
# counts with it, so only the growth of the threads alive at the end is summed.
measure_idle() {
    local before="$SANDBOX/threads-before" after="$SANDBOX/threads-after"
    thread_counts "$PROGRAM_PID" > "$before"
    sleep "$3"
    thread_counts "$PROGRAM_PID" > "$after"
    record_rate "$1" "$2" "$(growth "$before" "$after")" "$3"
}

shown_run() {
    local program=$1 begin
    begin=$(now_ns)
    if ! until_mapped "${TITLES[$program]}" launch "$program"; then
        echo "$program: no window within 10 s: $(cat "$SANDBOX/$program.log")" >&2
        stop_program
        return
    fi
    record "$program" startup "$MAPPED_MS"
    record "$program" startup-cpu "$MAPPED_CPU_MS"
    sleep_until "$((begin + RSS_AFTER_S * 1000000000))"
    record "$program" rss "$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$PROGRAM_PID/status")"
    measure_idle "$program" shown "$cpu_seconds"
    stop_program
}

hidden_run() {
    local program=$1
    launch "$program" /autorun
    sleep "$HIDDEN_SETTLE_S"
    kill -0 "$PROGRAM_PID" 2>/dev/null || { echo "$program ended at start" >&2; return; }
    xdotool search --onlyvisible --name "^$TITLE\$" > /dev/null 2>&1 &&
        echo "warning: $program shows its window, not hidden" >&2
    measure_idle "$program" hidden "$cpu_seconds"
    stop_program
}

echo "$runs alternating runs, CPU over ${cpu_seconds} s per run; $(nproc) cores," \
     "load before: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
for run in $(seq "$runs"); do
    # Who goes first alternates, so that a slow phase of the machine hits both alike.
    order=("${programs[@]}")
    hidden_order=("${hidden_programs[@]}")
    if [ $((run % 2)) -eq 0 ]; then
        mapfile -t order < <(printf '%s\n' "${programs[@]}" | tac)
        mapfile -t hidden_order < <(printf '%s\n' "${hidden_programs[@]}" | tac)
    fi
    [ -n "$HIDDEN_ONLY" ] || for program in "${order[@]}"; do shown_run "$program"; done
    for program in "${hidden_order[@]}"; do hidden_run "$program"; done
    echo "run $run of $runs done" >&2
done

if [ -x "$TICK_BIN" ]; then
    # CPU time per tick (the thread's own clock): wall time on a busy machine counts the
    # other programs too.
    "$TICK_BIN" --benchmark_filter='^TickOnDisk$' --benchmark_repetitions="$((runs < 3 ? 3 : runs))" \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, '$1 ~ /_median"?$/ { printf "%.2f\n", $4 / 1000 }' > "$RESULTS/kelvaro.tick"
else
    echo "no tick_bench at $TICK_BIN: the tick is not measured" >&2
fi

# row LABEL FIGURE UNIT TARGET [REFERENCE [PROGRAM]]: the program (or PROGRAM) against the
# floor (or REFERENCE).
row() {
    local label=$1 figure=$2 unit=$3 target=$4 reference=${5:-floor} program=${6:-kelvaro}
    local floor kelvaro
    floor=$(median "$RESULTS/$reference.$figure")
    kelvaro=$(median "$RESULTS/$program.$figure")
    awk -v l="$label" -v f="$floor" -v k="$kelvaro" -v u="$unit" -v t="$target" 'BEGIN {
        if (f == "-" || k == "-") { d = "-"; r = "-" }
        else { d = sprintf("%+.1f", k - f); r = f > 0 ? sprintf("x%.2f", k / f) : "-" }
        printf "%-42s %10s %10s %10s %8s  %s\n", (u == "" ? l : l " (" u ")"), f, k, d, r, t }'
}

printf "%-42s %10s %10s %10s %8s  %s\n" "figure (medians of $runs runs)" floor kelvaro \
    difference ratio target
row "start-up, exec to window mapped" startup ms "floor + 20 ms"
row "CPU used by the window's first map" startup-cpu ms "floor + 20 ms"
row "VmRSS ${RSS_AFTER_S} s after start" rss MiB "floor + 6 MiB"
row "CPU per minute hidden, both tasks started" hidden ms "1 ms"
row "wake-ups per minute hidden" hidden-wakeups "" "2 of our own"
row "CPU per minute window shown" shown ms "30 ms"
row "wake-ups per minute window shown" shown-wakeups "" ""
row "one tick, real file unchanged, CPU" tick µs "10 µs"
echo "(CPU: summed /proc/PID/task/*/schedstat; the floor has no tasks and no tick)"
echo
printf "%-42s %10s %10s %10s %8s\n" "against a floor that ticks each second" ticking kelvaro \
    difference ratio
row "CPU per minute hidden, both tasks started" hidden ms "" ticking
row "CPU per minute window shown" shown ms "" ticking
echo
printf "%-42s %10s %10s %10s %8s\n" "against a floor waking once a minute, tray" minute \
    kelvaro difference ratio
row "CPU per minute hidden, both tasks started" hidden ms "" minute
row "wake-ups per minute hidden" hidden-wakeups "" "" minute

if [ -n "$BEFORE_BIN" ]; then
    echo
    printf "%-42s %10s %10s %10s %8s\n" "before ($BEFORE_BIN) and after" before kelvaro \
        difference ratio
    row "start-up, exec to window mapped" startup ms "" before
    row "CPU used by the window's first map" startup-cpu ms "" before
    row "VmRSS ${RSS_AFTER_S} s after start" rss MiB "" before
    row "CPU per minute hidden, both tasks started" hidden ms "" before
    row "wake-ups per minute hidden" hidden-wakeups "" "" before
    row "CPU per minute window shown" shown ms "" before
    row "wake-ups per minute window shown" shown-wakeups "" "" before
fi
