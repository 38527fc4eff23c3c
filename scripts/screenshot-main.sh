#!/bin/bash
# Takes a picture of the main window under Xvfb into docs/screenshot-main.png, or in another
# language into docs/screenshot-main-<language>.png.
# Usage: scripts/screenshot-main.sh [path/to/kelvaro] [language]
# Needs xvfb, imagemagick and fonts-wqy-microhei. The program runs in a folder of its own,
# with its own HOME and XDG folders and D-Bus addresses that lead nowhere.
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$repo/build/kelvaro}"
language="${2:-}"
out="$repo/docs/screenshot-main${language:+-$language}.png"
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 1; }

work="$(mktemp -d /tmp/kelvaro-shot-XXXXXX)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work"/{home,config,runtime,app}
chmod 700 "$work/runtime"
cp "$program" "$work/app/kelvaro"
[ -d "$(dirname "$program")/locale" ] && cp -r "$(dirname "$program")/locale" "$work/app/"
# A started daily task, so that the status panel shows its countdown.
printf '[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\n[Task1]\r\nTaskMode=1\r\nTaskMode1Time=22:00:00\r\nRunOption=1\r\nRunState=1\r\n' \
    > "$work/app/ShutDown.Dat"

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 800x500x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 number <&3 || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-system-bus"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY SESSION_MANAGER

"$work/app/kelvaro" ${language:+--language "$language"} >"$work/program.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    window="$(xdotool search --onlyvisible --name '^Kelvaro Ver 2.0$' 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "${window:-}" ] || { cat "$work/program.log" >&2; echo "no main window" >&2; exit 1; }
sleep 1.5  # two ticks, so the countdown shows
eval "$(xdotool getwindowgeometry --shell "$window")"
mkdir -p "$(dirname "$out")"
import -display "$DISPLAY" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
echo "$out"
