#!/usr/bin/env bash
# The condition mode of kelvaro.exe under Wine, as a user sets it up: the task settings
# dialog's "条件" page, "指定的程序结束" with Notepad, the action "提示"; started while Notepad
# runs, the task shows its notice once Notepad has ended, and not before.
# Usage: wine-e2e-condition.sh KELVARO_EXE OUTPUT_FOLDER
# Exit status 77 (a skip for CTest) where Wine, Xvfb or xdotool is missing.
set -euo pipefail
exe=$(realpath "$1")
out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
run=$here/../support/wine-run.sh
source "$here/wine-e2e-helpers.sh"

main_title='^Kelvaro Ver 2.0$'
setting() {
    tr -d '\r' <"$app/ShutDown.Dat" | grep -A30 '^\[Task1\]' | grep -m1 -x "$1=.*" | cut -d= -f2
}
notice_shown() { visible '^Kelvaro信息提示$'; }
# The task as the command line tells it.
task_state() { "$run" "$app/kelvaro.exe" --status --json 2>/dev/null | tr -d '\r' |
    grep -o '"state":"[a-z]*"' | head -1; }

install_app condition "$(printf "$system")"
"$run" "$app/kelvaro.exe" >"$out/condition.log" 2>&1 &
wait_for 60 visible "$main_title" || { fail "no main window"; echo "$failures failure(s)"; exit 1; }
main=$(visible "$main_title" | head -1)
sleep 1

# "设置任务..." of task 1, the mode "条件", the second condition, the program, no wait.
click_client "$main" 611 338 429 24
if wait_for 20 visible '^任务一设置$'; then
    sleep 1
    dialog=$(visible '^任务一设置$' | head -1)
    click_client "$dialog" 437 213 336 18   # 条件
    sleep 0.5
    click_client "$dialog" 437 213 270 47   # the kinds' list opens
    sleep 0.5
    xdotool key Home Down Return            # 指定的程序结束
    sleep 0.5
    click_client "$dialog" 437 213 260 76   # 程序名称
    xdotool type notepad
    click_client "$dialog" 437 213 180 104  # the minutes
    xdotool key End BackSpace BackSpace BackSpace BackSpace
    xdotool type 0
    sleep 0.5
    import -window root "$out/condition-page.png"
    click_client "$dialog" 437 213 55 52    # 启动选项
    sleep 0.5
    click_client "$dialog" 437 213 280 62   # 提示
    click_client "$dialog" 437 213 303 194  # 确定
    if wait_for 10 bash -c "! xdotool search --onlyvisible --name '^任务一设置$'"; then
        pass "确定 closes the dialog"
    else
        fail "the dialog stayed open"
        import -window root "$out/dialog-stayed.png"
    fi
    written=""
    for key in TaskMode TaskMode5Kind TaskMode5Program TaskMode5Minutes RunOption; do
        written+="$key=$(setting $key) "
    done
    expected="TaskMode=5 TaskMode5Kind=2 TaskMode5Program=notepad TaskMode5Minutes=0 RunOption=6 "
    [ "$written" = "$expected" ] && pass "the condition page writes $written" ||
        fail "stored $written"
else
    fail "no task settings dialog"
fi

# Started while Notepad runs: counting waits for its end; then the notice comes at once.
"$run" notepad >"$out/notepad.log" 2>&1 &
wait_for 40 visible 'Notepad' || fail "no Notepad"
# Without a window manager Notepad would stay over the main window's buttons.
xdotool windowmove "$(visible 'Notepad' | head -1)" 0 420
sleep 0.5
click_client "$main" 611 338 506 24     # 启动
started() { [ "$(task_state)" = '"state":"started"' ]; }
if wait_for 20 started; then
    pass "the task starts while Notepad runs"
else
    fail "the task did not start: $(task_state)"
    import -window root "$out/not-started.png"
fi
sleep 5
notice_shown >/dev/null && fail "the notice came while Notepad ran"
"$run" taskkill /F /IM notepad.exe >"$out/taskkill.log" 2>&1 || true
ended=$(date +%s%N)
if wait_for 20 notice_shown; then
    pass "the notice comes once Notepad has ended ($((($(date +%s%N) - ended) / 1000000)) ms)"
    import -window root "$out/condition-notice.png"
else
    fail "no notice after Notepad ended"
fi
[ "$(setting RunState)" = 0 ] && pass "fired once, the task is stopped" ||
    fail "RunState=$(setting RunState) after firing"

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
