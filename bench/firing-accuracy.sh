#!/bin/bash
# Real-time firing accuracy: the program, in a sandbox with private D-Bus buses and a mock
# login manager, runs a daily forced power-off set a few seconds ahead; the delay from the
# second before the set one (when the action is due) to the mock receiving the call is
# measured, run by run. Runs alternate the main window shown (a tick half a second into
# each second, so 500 ms of every delay is by design) and hidden in the tray with /autorun
# (asleep until the planned moment). A run is missed when no call comes within 10 s and
# doubled when more than one comes. Prints each delay, and per way of running the median
# and maximum; never fails a build.
# Usage: bench/firing-accuracy.sh [runs, default 20]   (KELVARO_BIN: the program)
set -uo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
source "$repo/bench/sandbox.sh"
runs=${1:-20}

make_sandbox tray  # hidden runs go to the tray
check_isolation
mocklog="$SANDBOX/logind.log"
/usr/bin/python3 -m dbusmock --system -t "$repo/tests/dbus/logind.py" -l "$mocklog" \
    > "$SANDBOX/dbusmock.out" 2>&1 &
CHILDREN+=($!)
wait_for_file "$mocklog" || sleep 1  # the log is created at the first call on some versions
for _ in $(seq 50); do
    dbus-send --system --print-reply --dest=org.freedesktop.login1 /org/freedesktop/login1 \
        org.freedesktop.DBus.Peer.Ping > /dev/null 2>&1 && break
    sleep 0.1
done

# seed_power_off seconds-ahead: prints the epoch second the action is due (the one before).
seed_power_off() {
    local at=$(($(date +%s) + $1))
    printf '[System]\nDataFileCreate=Success!\nPleaseAR=0\n\n[Task1]\nTaskMode=1\n' \
        > "$SANDBOX/app/ShutDown.Dat"
    printf 'TaskMode1Time=%s\nRunOption=1\nShutOption=1\nTimeBeforeTip=0\nRunState=1\n' \
        "$(date -d "@$at" +%H:%M:%S)" >> "$SANDBOX/app/ShutDown.Dat"
    echo $((at - 1))
}

# The times of the PowerOff calls logged after line $1, in epoch milliseconds, one a line.
power_off_ms() {
    tail -n +"$(($1 + 1))" "$mocklog" 2>/dev/null | awk '/PowerOff/ { printf "%.0f\n", $1 * 1000 }'
}

declare -A delays missed doubled
for run in $(seq "$runs"); do
    way=shown arguments=()
    [ $((run % 2)) -eq 0 ] && way=hidden arguments=(/autorun)
    lines=$(wc -l < "$mocklog" 2>/dev/null || echo 0)
    due=$(seed_power_off 4)
    start_program "${arguments[@]}"
    received=""
    for _ in $(seq 100); do  # up to 10 s
        received=$(power_off_ms "$lines" | head -1)
        [ -n "$received" ] && break
        sleep 0.1
    done
    sleep 2  # a second call would come within the next tick or two
    calls=$(power_off_ms "$lines" | wc -l)
    stop_program
    if [ -z "$received" ]; then
        echo "run $run ($way): no PowerOff received"
        missed[$way]=$((${missed[$way]:-0} + 1))
        continue
    fi
    [ "$calls" -gt 1 ] && doubled[$way]=$((${doubled[$way]:-0} + 1))
    delay=$((received - due * 1000))
    delays[$way]+="$delay "
    echo "run $run ($way): ${delay} ms, $calls call(s)"
done

for way in shown hidden; do
    [ -n "${delays[$way]:-}" ] || { echo "$way: no run reached the mock"; continue; }
    tr ' ' '\n' <<< "${delays[$way]}" | grep . | sort -n | awk -v w="$way" \
        -v m="${missed[$way]:-0}" -v d="${doubled[$way]:-0}" '
        { v[NR] = $1 }
        END {
            median = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%s: %d runs reached the mock: median %s ms, max %s ms; %d missed, %d doubled\n",
                w, NR, median, v[NR], m, d
        }'
done
