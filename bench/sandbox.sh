# Sourced by the measuring scripts: a private folder with its own HOME, XDG folders, D-Bus
# buses and Xvfb display, and a copy of the program in an app folder of its own (so that its
# settings file is created there), seeded with two tasks started far in the future.
# Nothing started here outlives the script.

KELVARO_BIN=${KELVARO_BIN:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/kelvaro}
FIRST_MAP_BIN=${FIRST_MAP_BIN:-$(dirname "$KELVARO_BIN")/bench/first_map}
TITLE="Kelvaro Ver 2.0"
CHILDREN=()

die() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

cleanup() {
    local pid
    for pid in "${CHILDREN[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${CHILDREN[@]}"; do wait "$pid" 2>/dev/null; done
    [ -n "${SANDBOX:-}" ] && rm -rf "$SANDBOX"
}

start_bus() {
    local type=$1 config="$SANDBOX/$1-bus.conf"
    cat > "$config" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>$type</type>
  <listen>unix:path=$SANDBOX/$type-bus-socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
    <allow own="*"/>
    <allow user="*"/>
  </policy>
</busconfig>
CONF
    /usr/bin/dbus-daemon --config-file="$config" --nofork --print-address=1 \
        > "$SANDBOX/$type-bus-address" 2> "$SANDBOX/$type-bus.log" &
    CHILDREN+=($!)
}

wait_for_file() {
    local i
    for i in $(seq 100); do
        [ -s "$1" ] && return 0
        sleep 0.05
    done
    return 1
}

# -noreset: without it the server resets when its last client leaves, and a program started
# in that moment cannot connect.
start_display() {
    exec {displayfd}> "$SANDBOX/display"
    /usr/bin/Xvfb -displayfd "$displayfd" -screen 0 1280x800x24 -nolisten tcp -noreset \
        > "$SANDBOX/xvfb.log" 2>&1 &
    CHILDREN+=($!)
    exec {displayfd}>&-
    wait_for_file "$SANDBOX/display" || die "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$SANDBOX/display")"
}

# Every address and folder the program sees must lie in the sandbox, else the real power
# control or the real home could be reached.
check_isolation() {
    local name value
    for name in HOME XDG_CONFIG_HOME XDG_RUNTIME_DIR XDG_DATA_HOME XDG_CACHE_HOME \
            DBUS_SYSTEM_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS; do
        value=${!name:-}
        case "$value" in
            *"$SANDBOX"/*) ;;
            *) die "refusing to run: $name ('$value') is not inside $SANDBOX" ;;
        esac
    done
}

seed_settings() {
    local task
    {
        printf '[System]\nDataFileCreate=Success!\nPleaseAR=0\n'
        for task in Task1 Task2; do
            printf '\n[%s]\nTaskMode=4\nTaskMode4Date=2099-1-1\nTaskMode4Time=08:00:00\n' "$task"
            printf 'RunOption=6\nTimeBeforeTip=5\nRunState=1\n'
        done
    } > "$SANDBOX/app/ShutDown.Dat"
}

# make_sandbox [tray]: everything but the program; "tray" adds a tray host.
make_sandbox() {
    [ -x "$KELVARO_BIN" ] || die "no program at $KELVARO_BIN (build it, or set KELVARO_BIN)"
    SANDBOX=$(mktemp -d /tmp/kelvaro-bench.XXXXXX)
    trap cleanup EXIT
    trap 'exit 130' INT TERM
    mkdir -p "$SANDBOX"/{home,config,data,cache,app/Sound} "$SANDBOX/runtime"
    chmod 700 "$SANDBOX/runtime"
    export HOME="$SANDBOX/home" XDG_CONFIG_HOME="$SANDBOX/config" XDG_DATA_HOME="$SANDBOX/data"
    export XDG_CACHE_HOME="$SANDBOX/cache" XDG_RUNTIME_DIR="$SANDBOX/runtime"
    unset WAYLAND_DISPLAY SESSION_MANAGER
    start_bus system
    start_bus session
    wait_for_file "$SANDBOX/system-bus-address" || die "system bus did not start"
    wait_for_file "$SANDBOX/session-bus-address" || die "session bus did not start"
    export DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$SANDBOX/system-bus-address")
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$SANDBOX/session-bus-address")
    check_isolation
    start_display
    if [ "${1:-}" = tray ]; then
        /usr/bin/trayer --edge bottom --align right --widthtype request --height 24 \
            --transparent false > "$SANDBOX/trayer.log" 2>&1 &
        CHILDREN+=($!)
    fi
    cp "$KELVARO_BIN" "$SANDBOX/app/kelvaro"
    cp "$(dirname "$KELVARO_BIN")/Sound/TimeOn.wav" "$SANDBOX/app/Sound/" 2>/dev/null || true
    cp -r "$(dirname "$KELVARO_BIN")/locale" "$SANDBOX/app/" 2>/dev/null || true
    seed_settings
}

# start_program [arguments...]: sets PROGRAM_PID.
start_program() {
    start_logged "$SANDBOX/program.log" "$SANDBOX/app/kelvaro" "$@"
}

# start_logged LOG COMMAND [arguments...]: starts COMMAND in the background, its output in
# LOG, once the sandbox is checked; sets PROGRAM_PID.
start_logged() {
    local log=$1
    shift
    check_isolation
    "$@" > "$log" 2>&1 &
    PROGRAM_PID=$!
    CHILDREN+=("$PROGRAM_PID")
}

stop_program() {
    kill "$PROGRAM_PID" 2>/dev/null
    wait "$PROGRAM_PID" 2>/dev/null
    return 0
}

# Waits until the main window is mapped; fails when the program ends or after the limit
# in seconds.
wait_for_window() {
    local deadline=$((SECONDS + ${1:-10}))
    while [ "$SECONDS" -le "$deadline" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; do
        xdotool search --onlyvisible --name "^$TITLE\$" > /dev/null 2>&1 && return 0
        sleep 0.005
    done
    return 1
}

# until_mapped TITLE LAUNCHER [arguments...]: runs LAUNCHER (which starts a program and sets
# PROGRAM_PID) while bench/first_map listens for the first map of a window titled TITLE, and
# sets MAPPED_MS (wall time from the launch to the map) and MAPPED_CPU_MS (the CPU time the
# program had used by then). Fails when no window of that program maps within 10 s.
until_mapped() {
    local title=$1 told="$SANDBOX/first-map.out" watcher begin seen cpu pid i
    shift
    [ -x "$FIRST_MAP_BIN" ] || die "no first_map at $FIRST_MAP_BIN"
    "$FIRST_MAP_BIN" "$title" 10 > "$told" 2>&1 &
    watcher=$!
    for i in $(seq 200); do grep -qx ready "$told" && break; sleep 0.01; done
    begin=$(date +%s%N)
    "$@"
    wait "$watcher" || return 1
    read -r seen cpu pid < <(tail -n1 "$told")
    [ "$pid" = "$PROGRAM_PID" ] || return 1
    MAPPED_MS=$(((seen - begin) / 1000000))
    MAPPED_CPU_MS=$(awk -v u="$cpu" 'BEGIN { printf "%.1f", u / 1000 }')
}

# CPU time on the scheduler's own clock, summed over the process's threads now alive, in
# microseconds: finer than utime + stime, which count whole clock ticks.
cpu_us() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%d", ns / 1000 }'
}

# utime + stime of a process (every thread, also the ended ones), in milliseconds.
cpu_ms() {
    local ticks
    ticks=$(sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }')
    echo $((ticks * 1000 / $(getconf CLK_TCK)))
}

# Figures gathered run by run: record PROGRAM FIGURE VALUE appends to $RESULTS/PROGRAM.FIGURE,
# median FILE prints the median of such a file ("-" when empty).
record() { echo "$3" >> "$RESULTS/$1.$2"; }

median() {
    [ -s "$1" ] || { echo "-"; return; }
    sort -g "$1" | awk '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m }'
}

now_ns() { date +%s%N; }

# sleep_until NS: sleeps until the wall clock reads NS nanoseconds since the epoch.
sleep_until() {
    sleep "$(awk -v t="$1" -v n="$(now_ns)" 'BEGIN { r = (t - n) / 1e9; printf "%.3f", r < 0 ? 0 : r }')"
}

# One line per thread now alive, of each process given: process and thread id, scheduler
# run time in µs and context switches (each one the thread sleeping or being put off: their
# count is its number of wake-ups).
thread_counts() {
    local pid task
    for pid in "$@"; do
        for task in /proc/"$pid"/task/*; do
            awk -v t="$pid/${task##*/}" 'FILENAME ~ /schedstat$/ { cpu = $1 }
                /^(non)?voluntary_ctxt_switches:/ { n += $2 }
                END { printf "%s %d %d\n", t, cpu / 1000, n }' "$task/schedstat" "$task/status" \
                2>/dev/null
        done
    done
}

# growth BEFORE AFTER: "CPU-µs switches" grown by the threads alive at the end (a thread that
# ends meanwhile takes its counts with it; one that starts counts from 0).
growth() {
    awk 'NR == FNR { cpu[$1] = $2; n[$1] = $3; next }
        { c += $2 - cpu[$1]; w += $3 - n[$1] } END { printf "%d %d", c, w }' "$1" "$2"
}

# record_rate PROGRAM FIGURE "CPU-µs switches" SECONDS: ms per minute and wake-ups per minute.
record_rate() {
    local counts=$3
    record "$1" "$2" "$(awk -v d="${counts% *}" -v s="$4" 'BEGIN { printf "%.2f", d / 1000 * 60 / s }')"
    record "$1" "$2-wakeups" "$(awk -v d="${counts#* }" -v s="$4" 'BEGIN { printf "%.1f", d * 60 / s }')"
}
