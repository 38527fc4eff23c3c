#!/usr/bin/env bash
# Real-time firing accuracy of kelvaro.exe under Wine: in a sandbox (private Xvfb display with
# a tray host, private D-Bus buses, one private Wine prefix), each run seeds a daily run-list
# task a few seconds ahead whose one program is bench/windows/stamp.exe (it appends the wall
# clock at its start to stamps.txt), starts the program, and measures the delay from the
# second the action is due in (the second before the set one: see docs/firing-accuracy.md) to
# the stamp. Nothing can power anything off: the action only starts the stamp program.
# Runs alternate the program shown and hidden in the tray (/autorun). Per run: the delay and
# the number of stamps (more than one: doubled; none within 10 s: missed). At the end the
# median and maximum, shown and hidden, and the missed and doubled counts. Before the runs,
# the stamp program's own start-up under Wine is measured (started from the shell: the part
# of each delay that is Wine making a process, not the program). Never fails a build.
# Usage: bench/firing-accuracy-wine.sh [runs, default 10]   (STRIP=0: the executables as built)
# Needs: cmake --build build-win --target kelvaro stamp (WIN_BUILD_DIR: default build-win).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
WIN_BUILD_DIR=${WIN_BUILD_DIR:-$here/../build-win}
# shellcheck source=bench/windows/wine-sandbox.sh
source "$here/windows/wine-sandbox.sh"
runs=${1:-10}
AHEAD_S=6         # room for the program's start under Wine before the due second
WAIT_S=10         # a stamp later than this after the due second is a miss
DOUBLE_WAIT_S=3   # a second firing would come at the next tick or two

echo "making the Wine prefix ..." >&2
make_wine_sandbox tray
stamps="$SANDBOX/app/stamps.txt"
# The run list holds Windows paths: the sandbox is on Wine's Z: drive.
stamp_path="Z:${SANDBOX//\//\\}\\app\\stamp.exe"

# The run list's stored form: each byte XORed with the file format's key, as hex.
scramble() {
    local text=$1 i code out=""
    local -a key=(0x5A 0x3C 0x96 0xE1 0x27 0xB4 0x4D 0x78)
    for ((i = 0; i < ${#text}; i++)); do
        printf -v code '%d' "'${text:i:1}"
        printf -v out '%s%02X' "$out" $((code ^ key[i % 8]))
    done
    echo "$out"
}
case "$stamp_path" in *[![:print:]]*) die "the sandbox path must be plain ASCII: $stamp_path" ;; esac
stored_path=$(scramble "$stamp_path")

stamp_lines() { [ -f "$stamps" ] && wc -l < "$stamps" || echo 0; }

median_max() {
    sort -n | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "none"; exit }
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%d runs, median %s ms, max %s ms\n", NR, m, v[NR] }'
}

echo "Wine: $(wine_version); $(nproc) cores, load before: $(cut -d' ' -f1-3 /proc/loadavg);" \
     "executables: $(exe_form)"

# The stamp program started from the shell, 5 times: exec of the Wine loader to its stamp.
startups=()
for _ in 1 2 3 4 5; do
    rm -f "$stamps"
    begin=$(($(date +%s%N) / 1000000))
    wine_start stamp.exe
    wait "$PROGRAM_PID"
    [ -s "$stamps" ] && startups+=($(($(head -n1 "$stamps") - begin)))
done
rm -f "$stamps"
echo "stamp.exe's own start-up under Wine (exec to its first line, 5 starts):" \
     "${startups[*]} ms; $(printf '%s\n' "${startups[@]}" | median_max)"

shown=()
hidden=()
missed=0
doubled=0
for run in $(seq "$runs"); do
    mode=shown
    arguments=()
    [ $((run % 2)) -eq 0 ] && mode=hidden arguments=(/autorun)
    rm -f "$stamps"
    at=$(($(date +%s) + AHEAD_S))
    due=$((at - 1))
    seed_system
    seed_task 1 "$(date -d "@$at" +%H:%M:%S)" 5 0 \
        "$(printf 'FileCount=1\r\nFilePath1=%s\r\n' "$stored_path")"
    wine_start kelvaro.exe "${arguments[@]}"
    while [ "$(stamp_lines)" -eq 0 ] && [ "$(date +%s)" -lt $((due + WAIT_S)) ]; do sleep 0.1; done
    [ "$(stamp_lines)" -gt 0 ] && sleep "$DOUBLE_WAIT_S"
    count=$(stamp_lines)
    wine_stop
    if [ "$count" -eq 0 ]; then
        missed=$((missed + 1))
        echo "run $run ($mode): missed, no stamp within ${WAIT_S} s of the due second"
        continue
    fi
    delay=$(($(head -n1 "$stamps") - due * 1000))
    note=""
    [ "$count" -gt 1 ] && doubled=$((doubled + 1)) note=" DOUBLED"
    echo "run $run ($mode): ${delay} ms, $count stamp(s)$note"
    if [ "$mode" = shown ]; then shown+=("$delay"); else hidden+=("$delay"); fi
done

echo "shown:  $(printf '%s\n' "${shown[@]}" | grep . | median_max)"
echo "hidden: $(printf '%s\n' "${hidden[@]}" | grep . | median_max)"
echo "$missed missed, $doubled doubled, of $runs runs"
echo "(delay: due second's start to the stamp's wall clock; it holds the program's tick phase" \
     "within the second and Wine starting stamp.exe, see the start-up above)"
