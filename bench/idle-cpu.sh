#!/usr/bin/env bash
# CPU time the program takes while hidden in the tray with both tasks started.
# Usage: bench/idle-cpu.sh [seconds, default 60]   (KELVARO_BIN selects the executable)
set -uo pipefail
source "$(dirname "$0")/sandbox.sh"
seconds=${1:-60}

make_sandbox tray
start_program /autorun
sleep 3  # start-up and the tray icon's docking are not idle time
kill -0 "$PROGRAM_PID" 2>/dev/null || die "the program ended at start: $(cat "$SANDBOX/program.log")"
xdotool search --onlyvisible --name "^$TITLE\$" > /dev/null 2>&1 &&
    echo "warning: the main window is shown, not hidden in the tray" >&2
before=$(cpu_ms "$PROGRAM_PID")
before_us=$(cpu_us "$PROGRAM_PID")
sleep "$seconds"
after=$(cpu_ms "$PROGRAM_PID")
after_us=$(cpu_us "$PROGRAM_PID")
per_minute() { awk -v u="$1" -v s="$seconds" 'BEGIN { printf "%.1f", u * 60 / s }'; }
used=$((after - before))
used_us=$((after_us - before_us))
echo "idle CPU over ${seconds} s hidden in the tray, two tasks started (target under 20 ms" \
     "per minute):"
echo "  utime+stime (/proc/PID/stat, 10 ms clock ticks): ${used} ms," \
     "$(per_minute "$used") ms per minute"
echo "  scheduler run time (/proc/PID/task/*/schedstat): $((used_us / 1000)) ms," \
     "$(per_minute "$((used_us / 1000))") ms per minute"
echo "CPU time of the start-up before that: ${before} ms"
