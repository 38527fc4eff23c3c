#!/usr/bin/env bash
# Takes the Windows pictures of docs/gallery/ under Wine, as scripts/gallery.sh takes the
# Linux ones: a notice with the longest message in wide glyphs, the task settings in the
# delay mode (its spin boxes), and the main window and the task settings in English.
# Usage: scripts/gallery-windows.sh [path/to/kelvaro.exe] (build-win/kelvaro.exe by default)
# Needs Wine, Xvfb, xdotool and ImageMagick. Everything runs on a private X server in a
# private prefix (tests/windows/e2e/wine-e2e-helpers.sh); every task is a reminder only.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
exe=$(realpath "${1:-$repo/build-win/kelvaro.exe}")
out=$repo/build-win/gallery-windows
here=$repo/tests/windows/e2e
run=$repo/tests/windows/support/wine-run.sh
source "$here/wine-e2e-helpers.sh"
gallery=$repo/docs/gallery
main_title='^Kelvaro Ver 2.0$'

# The window titled $1 as the screen shows it (without a window manager its X window is the
# whole window, Wine's frame included), into docs/gallery/$2.png.
shoot() {
    import -window root -crop "$(xwininfo -id "$(visible "$1" | head -1)" |
        awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
             /Width/ {w=$NF} /Height/ {h=$NF} END {print w "x" h "+" x "+" y}')" +repage \
        "$gallery/$2.png"
    echo "$gallery/$2.png"
}
# Starts the program afresh in the language $1 with the settings file $2.
start() {
    end_programs
    install_app gallery "$2"
    cp -r "$(dirname "$exe")/locale" "$app/"
    LANG=$1 "$run" "$app/kelvaro.exe" >"$out/program.log" 2>&1 &
    wait_for 60 visible "$main_title" || { echo "no main window" >&2; exit 1; }
    sleep 2  # two ticks: the countdowns show
}
# "设置任务..." of task 1, below the 26 pixels of the title bar; waits for the dialog $1.
open_task1() {
    local window
    window=$(visible "$main_title" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + 429)) $((Y + 26 + 24)) click 1
    wait_for 20 visible "$1" || { echo "no dialog $1" >&2; exit 1; }
    sleep 1
}
# LANG chooses the program's language; Wine's character set is one this machine has.
unset LANGUAGE LC_ALL LC_MESSAGES
export LC_CTYPE=C.UTF-8
today=$(date +%Y-%-m-%-d)
daily="[Task1]\r\nTaskMode=1\r\nTaskMode1Time=22:30:00\r\nRunOption=6\r\nRunState=1\r\n"
weekly="[Task2]\r\nTaskMode=2\r\nTaskMode2Mon=1\r\nTaskMode2MonTime=18:00:00\r\nTaskMode2Fri=1\r\nTaskMode2FriTime=17:30:00\r\nRunOption=6\r\nRunState=1\r\n"

# The longest message the task dialog takes (60 characters) in dense glyphs: shown whole.
# The notice a minute ahead comes 25 s after the start.
long=$(printf '鑫%.0s' $(seq 60))
start zh_CN.UTF-8 "$(printf "$system$daily[Task2]\r\nTaskMode=4\r\nTaskMode4Date=$today\r\nTaskMode4Time=$(at 85 +%H:%M:%S)\r\nRunOption=6\r\nTimeBeforeTip=1\r\nMSGOption=2\r\nMSGText=$("$repo/scripts/scramble.py" "$long")\r\nRunState=1\r\n")"
wait_for 60 visible '^Kelvaro信息提示$' || { echo "no notice" >&2; exit 1; }
sleep 3  # slid in
shoot '^Kelvaro信息提示$' windows-notice-long-message

# The delay mode's minutes in their spin box.
start zh_CN.UTF-8 "$(printf "$system[Task1]\r\nTaskMode=3\r\nTaskMode3Time=45\r\nRunOption=6\r\n")"
open_task1 '^任务一设置$'
shoot '^任务一设置$' windows-task-settings-delay

# English.
start en_US.UTF-8 "$(printf "$system$daily$weekly")"
shoot "$main_title" windows-main-en
open_task1 '^Task 1 settings$'
shoot '^Task 1 settings$' windows-task-settings-en
