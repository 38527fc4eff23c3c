# Shared by the Wine end-to-end scripts, sourced after they set exe, out, here and run:
# checks the tools, starts a private X server and a private prefix (both ended on exit),
# and gives the helpers below.
for tool in Xvfb xdotool xwininfo trayer import; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done

# The texts as written, whatever the machine's language; a script may choose another after.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8

rm -rf "$out"
mkdir -p "$out"
exec 3>"$out/display"
# -noreset: between two steps no client may be connected, and a server resetting then
# refuses the next one ("cannot open display").
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$out/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$out/display")
export KELVARO_WINE_DISPLAY=$DISPLAY KELVARO_WINEPREFIX=$out/prefix
tray=""
cleanup() {
    "$run" --end-prefix || true
    [ -n "$tray" ] && kill "$tray" 2>/dev/null
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
"$run" --make-prefix >"$out/prefix.log" 2>&1 || { echo "Wine is not installed: skipped"; exit 77; }
# Without a window manager Wine's work area is the whole screen (it does not read
# _NET_WORKAREA then): the notice's place is checked against the unit tests' work area there.

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
# Waits up to $1 seconds for the command to succeed.
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}
visible() { xdotool search --onlyvisible --name "$1"; }
# A fresh copy of the program beside its settings file.
install_app() {
    app=$out/$1
    mkdir -p "$app/Sound"
    cp "$exe" "$app/kelvaro.exe"
    cp "$(dirname "$exe")/Sound/TimeOn.wav" "$app/Sound/"
    printf '%s' "$2" >"$app/ShutDown.Dat"
}
end_programs() { "$run" --end-prefix; sleep 1; }
# Clicks at a point of a window's client area (window, client width and height, x, y): Wine
# draws the frame itself, so the client lies inside the X window by the frame's border and
# caption.
click_client() {
    local X Y WIDTH HEIGHT SCREEN WINDOW border
    eval "$(xdotool getwindowgeometry --shell "$1")"
    border=$(((WIDTH - $2) / 2))
    xdotool mousemove "$((X + border + $4))" "$((Y + HEIGHT - $3 - border + $5))" click 1
}
at() { date -d "@$(($(date +%s) + $1))" "$2"; }
system='[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nPlaySound=0\r\n'
