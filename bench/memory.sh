#!/usr/bin/env bash
# Resident memory 10 s after start with the main window shown.
# Usage: bench/memory.sh [seconds, default 10]   (KELVARO_BIN selects the executable)
set -uo pipefail
source "$(dirname "$0")/sandbox.sh"
seconds=${1:-10}

make_sandbox tray
check_isolation
begin=$(date +%s%N)
/usr/bin/time -v -o "$SANDBOX/time.txt" "$SANDBOX/app/kelvaro" > "$SANDBOX/program.log" 2>&1 &
TIME_PID=$!
CHILDREN+=("$TIME_PID")
sleep 0.5
PROGRAM_PID=$(pgrep -P "$TIME_PID" | head -n1)
[ -n "$PROGRAM_PID" ] || die "the program did not start: $(cat "$SANDBOX/program.log")"
CHILDREN+=("$PROGRAM_PID")
wait_for_window 10 || echo "warning: the main window did not show" >&2
sleep "$(awk -v b="$begin" -v n="$(date +%s%N)" -v s="$seconds" \
    'BEGIN { r = s - (n - b) / 1e9; if (r < 0) r = 0; printf "%.3f", r }')"
kill -0 "$PROGRAM_PID" 2>/dev/null || die "the program ended: $(cat "$SANDBOX/program.log")"
status=/proc/$PROGRAM_PID/status
rss_kb=$(awk '/^VmRSS:/ { print $2 }' "$status")
pss_kb=$(awk '/^Pss:/ { print $2 }' "/proc/$PROGRAM_PID/smaps_rollup")
kill "$PROGRAM_PID"
wait "$TIME_PID" 2>/dev/null
peak_kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$SANDBOX/time.txt")
mib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }
echo "resident memory ${seconds} s after start, window shown: VmRSS $(mib "$rss_kb")" \
     "(target under 40 MiB); proportional share (Pss) $(mib "$pss_kb")"
echo "peak resident memory over the run (/usr/bin/time -v): $(mib "${peak_kb:-0}")"
