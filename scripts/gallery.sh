#!/bin/bash
# Takes the picture gallery under Xvfb into docs/gallery/: the main window in each task mode,
# the task settings pages (the delay mode for its spin box), the run list, the advanced
# settings, the about box, a notice and a notice with the longest message in wide glyphs; in
# English, the main window and the task dialog's pages.
# Usage: scripts/gallery.sh [path/to/kelvaro]
# Needs xvfb, xdotool, imagemagick and fonts-wqy-microhei. The program runs in a sandbox with
# its own HOME, XDG folders and D-Bus buses (bench/sandbox.sh); nothing reaches the real ones.
set -uo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
KELVARO_BIN=${1:-${KELVARO_BIN:-$repo/build/kelvaro}}
source "$repo/bench/sandbox.sh"
out="$repo/docs/gallery"
mkdir -p "$out"

# The main window lies at the screen's corner without a frame; places are its fixed layout.
readonly TASK2_RADIO="46 84"
readonly TASK1_SET="429 50"
readonly SETUP_BUTTON="545 342"
readonly MENU_BUTTON="12 13"

# find_window title-pattern [seconds]: prints the id of a visible window whose title matches.
find_window() {
    local deadline=$((SECONDS + ${2:-10})) id
    while [ "$SECONDS" -le "$deadline" ]; do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    die "no window titled '$1'"
}

click() { xdotool mousemove "$1" "$2" click 1; sleep 0.6; }

# click_in window dx dy: a click at a place inside a window.
click_in() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    click $((X + $2)) $((Y + $3))
}

# shot name window: the window's own contents, so that a shaped window shows no other
# window in its corners.
shot() {
    import -window "$2" "$out/$1.png"
    echo "$out/$1.png"
}

# seed task1-keys task2-keys: a settings file with both tasks as given.
seed() {
    printf '[System]\nDataFileCreate=Success!\nPleaseAR=0\n\n[Task1]\n%b\n[Task2]\n%b' "$1" "$2" \
        > "$SANDBOX/app/ShutDown.Dat"
}

run() {
    start_program
    wait_for_window || { cat "$SANDBOX/program.log" >&2; die "no main window"; }
    MAIN=$(find_window "^$TITLE\$")
    sleep 1.5  # two ticks, so that the countdowns show
}

main_in_two_modes() {
    run
    shot "$1" "$MAIN"
    click $TASK2_RADIO
    shot "$2" "$MAIN"
    stop_program
}

make_sandbox

seed 'TaskMode=1\nTaskMode1Time=22:30:00\nRunOption=1\nTimeBeforeTip=5\nRunState=1\n' \
    'TaskMode=2\nTaskMode2Mon=1\nTaskMode2MonTime=18:00:00\nTaskMode2Fri=1\nTaskMode2FriTime=17:30:00\nRunOption=3\nRunState=1\n'
main_in_two_modes main-daily main-weekly

seed 'TaskMode=3\nTaskMode3Time=45\nRunOption=2\nRunState=1\n' \
    "TaskMode=4\nTaskMode4Date=$(date -d tomorrow +%Y-%-m-%-d)\nTaskMode4Time=07:15:00\nRunOption=6\nRunState=1\n"
main_in_two_modes main-delay main-once

# The dialogs, with task two a tip a few seconds ahead so that its notice comes last.
seed 'TaskMode=1\nTaskMode1Time=22:30:00\nRunOption=1\nTimeBeforeTip=5\n' \
    "TaskMode=4\nTaskMode4Date=$(date +%Y-%-m-%-d)\nTaskMode4Time=$(date -d '+40 seconds' +%H:%M:%S)\nRunOption=6\nRunState=1\n"
run
click $TASK1_SET
dialog=$(find_window '设置')
shot task-settings-mode "$dialog"
click_in "$dialog" 55 49  # 启动选项
shot task-settings-start "$dialog"
click_in "$dialog" 160 59  # 运行指定程序: opens the run list
list=$(find_window '^运行文件选项$')
shot run-list "$list"
click_in "$list" 333 118  # 取消
click_in "$dialog" 55 78  # 任务提示
shot task-settings-tip "$dialog"
click_in "$dialog" 55 20  # 任务模式
click_in "$dialog" 240 18  # 延时: the minutes' spin box
shot task-settings-delay "$dialog"
click_in "$dialog" 404 193  # 取消

click $SETUP_BUTTON
advanced=$(find_window '^高级设置$')
shot advanced-settings "$advanced"
xdotool key Escape
sleep 0.5

click $MENU_BUTTON
xdotool key Down Down Down Return  # 关于...
sleep 0.6
about=$(find_window '^关于...$')
shot about "$about"
xdotool key Escape

notice=$(find_window '^Kelvaro信息提示$' 45)
sleep 1.5  # its fade-in
shot notice "$notice"
stop_program

# The longest message the task dialog takes (60 characters), in wide glyphs: shown whole.
long=$(printf 'Ｗ%.0s' $(seq 20))$(printf '鬱%.0s' $(seq 20))$(printf '关机提醒%.0s' $(seq 5))
seed 'TaskMode=1\nTaskMode1Time=22:30:00\nRunOption=1\n' \
    "TaskMode=4\nTaskMode4Date=$(date +%Y-%-m-%-d)\nTaskMode4Time=$(date -d '+12 seconds' +%H:%M:%S)\nRunOption=6\nMSGOption=2\nMSGText=$("$repo/scripts/scramble.py" "$long")\nRunState=1\n"
run
notice=$(find_window '^Kelvaro信息提示$' 45)
sleep 1.5
shot notice-long-message "$notice"
stop_program

# In English: the main window with a condition task beside a daily one, and the task dialog.
seed 'TaskMode=1\nTaskMode1Time=22:30:00\nRunOption=1\nTimeBeforeTip=5\nRunState=1\n' \
    'TaskMode=5\nTaskMode5Kind=3\nTaskMode5Minutes=10\nTaskMode5Threshold=20\nRunOption=2\n'
LANG=en_US.UTF-8 run
shot main-en "$MAIN"
click $TASK1_SET
dialog=$(find_window 'ettings')
shot task-settings-mode-en "$dialog"
click_in "$dialog" 55 49  # start options
shot task-settings-start-en "$dialog"
click_in "$dialog" 55 78  # notice
shot task-settings-tip-en "$dialog"
stop_program
