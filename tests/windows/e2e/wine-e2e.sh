#!/usr/bin/env bash
# End-to-end tests of kelvaro.exe under Wine on a private X server, in a private prefix
# with a CJK font. Usage: wine-e2e.sh KELVARO_EXE OUTPUT_FOLDER
# Exit status 77 (a skip for CTest) where Wine, Xvfb or xdotool is missing.
set -euo pipefail
exe=$(realpath "$1")
out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
run=$here/../support/wine-run.sh
source "$here/wine-e2e-helpers.sh"

# The main window maps with its title; the picture, with a daily reminder counting down,
# is kept for the README.
install_app main "$(printf "$system[Task1]\r\nTaskMode=1\r\nTaskMode1Time=%s\r\nRunOption=6\r\nRunState=1\r\n" \
    "$(at 43200 +%H:%M:%S)")"
"$run" "$app/kelvaro.exe" >"$out/main.log" 2>&1 &
if wait_for 60 visible '^Kelvaro Ver 2.0$'; then
    pass "the main window maps with its title"
    sleep 2
    import -window "$(visible '^Kelvaro Ver 2.0$' | head -1)" "$out/main-window.png"
else
    fail "no main window"
fi

# A second start shows the first, hidden in the tray by /autorun, and ends at once.
end_programs
install_app second "$(printf "$system")"
"$run" "$app/kelvaro.exe" /autorun >"$out/first.log" 2>&1 &
# Hidden, the main window exists all the same.
wait_for 60 xdotool search --name '^Kelvaro Ver 2.0$' || fail "the first start made no window"
if visible '^Kelvaro Ver 2.0$' >/dev/null; then fail "/autorun showed the window"; fi
if timeout 60 "$run" "$app/kelvaro.exe" >"$out/second.log" 2>&1; then
    pass "the second start ended"
else
    fail "the second start did not end"
fi
if wait_for 20 visible '^Kelvaro Ver 2.0$'; then
    pass "the second start showed the first"
else
    fail "the first was not shown"
fi
[ "$(xdotool search --name '^Kelvaro Ver 2.0$' | wc -l)" -eq 1 ] || fail "two main windows"

# Hidden in the tray: the icon docks in the X tray host; the hot key Alt+F1 shows the
# window while a Wine window (Notepad) has the focus.
end_programs
trayer --edge bottom --align right --width 10 --height 24 >"$out/trayer.log" 2>&1 &
tray=$!
wait_for 10 bash -c 'xwininfo -root -tree | grep -q "(\"panel\" \"trayer\")"' || fail "no tray host"
install_app tray "$(printf "$system")"
"$run" "$app/kelvaro.exe" /autorun >"$out/tray.log" 2>&1 &
docked() { xwininfo -root -tree | grep -A8 '("panel" "trayer")' | grep -q '"explorer.exe"'; }
if wait_for 40 docked; then pass "the tray icon docks in the tray host"; else fail "no tray icon"; fi
"$run" notepad >"$out/notepad.log" 2>&1 &
if wait_for 40 visible 'Notepad'; then
    xdotool windowfocus --sync "$(visible 'Notepad' | head -1)"
    xdotool key --clearmodifiers alt+F1
    if wait_for 10 visible '^Kelvaro Ver 2.0$'; then
        pass "the hot key shows the window"
    else
        fail "the hot key did not show the window"
    fi
else
    fail "no Notepad to hold the focus"
fi
kill "$tray"
tray=""

# A one-time tip-only task shows its notice (due 20 s after the start: a loaded machine
# may take seconds to start the program, and a one-time task past its moment never fires) at the bottom right of the work area.
end_programs
install_app notice "$(printf "$system[Task1]\r\nTaskMode=4\r\nTaskMode4Date=%s\r\nTaskMode4Time=%s\r\nRunOption=6\r\nTimeBeforeTip=59\r\nRunState=1\r\n" \
    "$(at 20 +%Y-%-m-%-d)" "$(at 20 +%H:%M:%S)")"
"$run" "$app/kelvaro.exe" >"$out/notice.log" 2>&1 &
resting() {
    local window geometry
    window=$(visible '^Kelvaro信息提示$' | head -1) || return 1
    geometry=$(xdotool getwindowgeometry --shell "$window")
    eval "$geometry"
    [ "$X" -eq $((1024 - 239)) ] && [ "$Y" -eq $((768 - 101)) ] && [ "$WIDTH" -eq 239 ]
}
if wait_for 60 resting; then
    pass "the notice rests at the bottom right of the work area"
    import -window root "$out/notice.png"
else
    fail "no notice at the bottom right"
fi

# A power-off task reaches ExitWindowsEx, which under Wine ends the prefix's programs only.
end_programs
install_app poweroff "$(printf "$system"'ShowTip=0\r\n'"[Task1]\r\nTaskMode=4\r\nTaskMode4Date=%s\r\nTaskMode4Time=%s\r\nRunOption=1\r\nShutOption=1\r\nRunState=1\r\n" \
    "$(at 20 +%Y-%-m-%-d)" "$(at 20 +%H:%M:%S)")"
"$run" "$app/kelvaro.exe" >"$out/poweroff.log" 2>&1 &
program=$!
wait_for 60 visible '^Kelvaro Ver 2.0$' || fail "no main window for the power-off task"
if wait_for 60 bash -c "! kill -0 $program"; then
    pass "the power-off task ended the program through ExitWindowsEx"
else
    fail "the program still runs after its power-off time"
fi

# "设置任务..." of task 2 opens its settings dialog over the main window; the action page's
# "提示" and "确定" write the task's section.
end_programs
install_app settings "$(printf "$system")"
"$run" "$app/kelvaro.exe" >"$out/settings.log" 2>&1 &
if wait_for 60 visible '^Kelvaro Ver 2.0$'; then
    sleep 1
    click_client "$(visible '^Kelvaro Ver 2.0$' | head -1)" 611 338 429 58
    if wait_for 20 visible '^任务二设置$'; then
        pass "设置任务... of task 2 opens 任务二设置"
        sleep 1
        import -window root "$out/task-settings.png"
        dialog=$(visible '^任务二设置$' | head -1)
        click_client "$dialog" 437 213 55 52
        sleep 0.5
        click_client "$dialog" 437 213 280 62
        sleep 0.5
        import -window root "$out/task-settings-action.png"
        click_client "$dialog" 437 213 55 21   # 任务模式
        sleep 0.3
        click_client "$dialog" 437 213 222 18  # 延时: the minutes' spin box
        sleep 0.5
        import -window root "$out/task-settings-delay.png"
        click_client "$dialog" 437 213 55 52   # 启动选项 again
        click_client "$dialog" 437 213 303 194
        if wait_for 10 bash -c "! xdotool search --onlyvisible --name '^任务二设置$'" &&
            tr -d '\r' <"$app/ShutDown.Dat" | grep -A20 '^\[Task2\]' | grep -qx 'RunOption=6' &&
            tr -d '\r' <"$app/ShutDown.Dat" | grep -A20 '^\[Task2\]' | grep -qx 'TaskSetMode=2'; then
            pass "确定 closes the dialog and writes the task's action"
        else
            fail "the dialog's choice did not reach the file"
        fi
    else
        fail "no task settings dialog"
    fi
else
    fail "no main window for the settings dialog"
fi

# The settings file goes away while a copy started with /autorun runs: after the message the
# program ends and its batch starts it again, with /autorun, so the new copy is hidden too.
end_programs
install_app restart "$(printf "$system")"
"$run" "$app/kelvaro.exe" /autorun >"$out/restart.log" 2>&1 &
if wait_for 60 xdotool search --name '^Kelvaro Ver 2.0$'; then
    first=$(xdotool search --name '^Kelvaro Ver 2.0$' | head -1)
    sleep 5  # the window is made before the start-up has read and written the file
    mv "$app/ShutDown.Dat" "$app/ShutDown.Dat.aside"
    if wait_for 30 visible '^严重的错误警告$'; then
        mv "$app/ShutDown.Dat.aside" "$app/ShutDown.Dat"
        xdotool windowfocus --sync "$(visible '^严重的错误警告$' | head -1)" key Return
        # A copy that stays hidden may have no X window under Wine: it is asked whether it runs.
        gone() { ! xdotool search --name '^Kelvaro Ver 2.0$' | grep -qx "$first"; }
        answers() { "$run" "$app/kelvaro.exe" --status 2>/dev/null | grep -q '正在运行'; }
        if wait_for 60 gone && wait_for 60 answers; then
            sleep 3  # a copy that shows itself does so at once
            if visible '^Kelvaro Ver 2.0$' >/dev/null; then
                fail "the restarted copy showed its window: /autorun was lost"
            else
                pass "the restart keeps /autorun: the new copy stays hidden"
            fi
        else
            fail "the program did not come back after the restart"
        fi
    else
        fail "no message when the settings file vanished"
    fi
else
    fail "no main window for the restart"
fi

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
