#!/usr/bin/env bash
# End-to-end tests of kelvaro.exe's dialogs under Wine, as a user reaches them: the advanced
# settings by their button, a new hot key chosen there and then used, the about box from
# the window menu. Usage: wine-e2e-dialogs.sh KELVARO_EXE OUTPUT_FOLDER
# Exit status 77 (a skip for CTest) where Wine, Xvfb or xdotool is missing.
set -euo pipefail
exe=$(realpath "$1")
out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
run=$here/../support/wine-run.sh
source "$here/wine-e2e-helpers.sh"

main_title='^Kelvaro Ver 2.0$'
# Clicks a point given in the window named $1, its own title bar included (with no
# window manager the X window is the whole window).
click_in() {
    local window
    window=$(visible "$1" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}
# Saves the window named $1 as $2.
shoot() { import -window root -crop "$(xwininfo -id "$(visible "$1" | head -1)" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
         /Width/ {w=$NF} /Height/ {h=$NF} END {print w "x" h "+" x "+" y}')" +repage "$2"; }
setting() { tr -d '\r' <"$app/ShutDown.Dat" | grep -x "$1=.*" | cut -d= -f2; }

install_app dialogs "$(printf "$system")"
"$run" "$app/kelvaro.exe" >"$out/dialogs.log" 2>&1 &
wait_for 60 visible "$main_title" || fail "no main window"

# "进入高级设置...": the button's middle, at 96 DPI, below the 26 pixels of the title bar.
shoot "$main_title" "$out/main-window.png"
click_in "$main_title" 545 342
if wait_for 20 visible '^高级设置$'; then
    pass "the advanced settings open from their button"
    sleep 1
    shoot '^高级设置$' "$out/advanced-settings.png"
    # Into the hot-key box, a new combination, then "确定".
    click_in '^高级设置$' 246 134
    xdotool key --clearmodifiers ctrl+alt+k
    sleep 0.5
    click_in '^高级设置$' 248 176
    if wait_for 10 bash -c "! xdotool search --onlyvisible --name '^高级设置$'"; then
        pass "确定 closes the dialog"
    else
        fail "the dialog stayed open"
    fi
    [ "$(setting HotKey)" = 2 ] && [ "$(setting HotKeyValue)" = 49227 ] &&
        pass "the own hot key Ctrl+Alt+K is stored" ||
        fail "stored HotKey=$(setting HotKey) HotKeyValue=$(setting HotKeyValue)"
else
    fail "no advanced settings dialog"
fi

# The title bar's control box opens its menu: the third item is "关于...".
click_in "$main_title" 15 13
sleep 1
xdotool key Down Down Down Return
if wait_for 20 visible '^关于\.\.\.$'; then
    pass "the about box opens from the window menu"
    sleep 1
    shoot '^关于\.\.\.$' "$out/about.png"
    click_in '^关于\.\.\.$' 300 60
    if wait_for 10 bash -c "! xdotool search --onlyvisible --name '^关于\.\.\.\$'"; then
        pass "a click on the picture closes the about box"
    else
        fail "the about box stayed open"
    fi
else
    fail "no about box"
fi

# The main window lies at the top of the screen, as on every first start. "设置任务..." of
# task 1, then "启动选项" and "运行指定程序": the run list keeps its offset right of the
# dialog but not the one above it, which would put its top row and "浏览" off the screen.
click_in "$main_title" 429 $((26 + 24))
if wait_for 20 visible '^任务一设置$'; then
    sleep 1
    dialog=$(visible '^任务一设置$' | head -1)
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    dialog_x=$X dialog_y=$Y
    click_client "$dialog" 437 213 55 52
    sleep 0.5
    click_client "$dialog" 437 213 116 62
    if wait_for 20 visible '^运行文件选项$'; then
        sleep 1
        eval "$(xdotool getwindowgeometry --shell "$(visible '^运行文件选项$' | head -1)")"
        import -window root "$out/run-list.png"
        # xdotool measures the dialog by its X window, a few pixels of Wine's frame away
        # from the frame's corner the program offsets the list from.
        off=$((X - dialog_x - 191))
        [ "$dialog_y" -lt 102 ] && [ "$Y" -eq 0 ] && [ "$off" -ge -4 ] && [ "$off" -le 4 ] &&
            pass "the run list opens inside the screen beside the dialog" ||
            fail "the run list at $X,$Y beside the dialog at $dialog_x,$dialog_y"
        click_in '^运行文件选项$' 333 145  # "取消"
        wait_for 10 bash -c "! xdotool search --onlyvisible --name '^运行文件选项$'" ||
            fail "the run list stayed open"
    else
        fail "no run list"
    fi
    # Escape cancels the dialog wherever the focus is.
    xdotool windowfocus --sync "$dialog"
    xdotool key Escape
    if wait_for 10 bash -c "! xdotool search --onlyvisible --name '^任务一设置$'"; then
        pass "Escape cancels the task settings"
    else
        fail "Escape left the task settings open"
        xdotool windowfocus --sync "$dialog"
        click_client "$dialog" 437 213 405 194
    fi
else
    fail "no task settings dialog"
fi

# Closed, the window goes to the tray; the new key brings it back while a Wine window
# (Notepad) has the focus, and Alt+F1 no longer does.
xdotool windowfocus --sync "$(visible "$main_title" | head -1)"
xdotool key --clearmodifiers alt+F4
wait_for 10 bash -c "! xdotool search --onlyvisible --name '$main_title'" ||
    fail "the window did not hide"
"$run" notepad >"$out/notepad.log" 2>&1 &
if wait_for 40 visible 'Notepad'; then
    xdotool windowfocus --sync "$(visible 'Notepad' | head -1)"
    xdotool key --clearmodifiers alt+F1
    if wait_for 3 visible "$main_title"; then fail "Alt+F1 still shows the window"; fi
    xdotool windowfocus --sync "$(visible 'Notepad' | head -1)"
    xdotool key --clearmodifiers ctrl+alt+k
    if wait_for 10 visible "$main_title"; then
        pass "the new hot key shows the window"
    else
        fail "the new hot key did not show the window"
    fi
else
    fail "no Notepad to hold the focus"
fi

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
