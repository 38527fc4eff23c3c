#!/usr/bin/env bash
# The key texts of kelvaro.exe under Wine in each language its locale chooses: the main
# window's captions, the status line of each task mode, a refusal, a notice and --status,
# read as a screen reader reads them (the windows' and their controls' texts). English is
# what po/en.po gives for each Chinese text; zh_CN and C show the Chinese.
# Usage: wine-e2e-language.sh KELVARO_EXE OUTPUT_FOLDER WINDOW_TEXTS_EXE
# Exit status 77 (a skip for CTest) where Wine, Xvfb or xdotool is missing.
set -euo pipefail
exe=$(realpath "$1")
out=$(realpath -m "$2")
texts_exe=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
run=$here/../support/wine-run.sh
catalogue=$here/../../../po/en.po
source "$here/wine-e2e-helpers.sh"
# LANG alone chooses the program's language below. Wine and xdotool need a character set
# this machine has (zh_CN.UTF-8 may not be installed), or Chinese titles do not match.
unset LANGUAGE LC_ALL LC_MESSAGES
export LC_CTYPE=C.UTF-8

main_title='Kelvaro Ver 2.0'
# The text shown for a Chinese source text in the language under test: in English the
# catalogue's (a missing or empty entry fails the test), else the text itself. `tc` takes the
# text's context first; `tf` fills the placeholders %1 ... with the arguments after the text.
lookup=$(cat <<'EOF'
import ast, re, sys
po = open(sys.argv[1], encoding="utf-8").read()
join = lambda lines: "".join(ast.literal_eval(s) for s in re.findall(r'"(?:[^"\\]|\\.)*"', lines))
entry = r'^(?:msgctxt ((?:".*"\n)+))?msgid ((?:".*"\n)+)msgstr ((?:".*"\n)+)'
wanted_context = sys.argv[3] if len(sys.argv) > 3 else None
for context, msgid, msgstr in re.findall(entry, po, re.M):
    if (join(context) if context else None) == wanted_context and join(msgid) == sys.argv[2] \
            and join(msgstr):
        sys.stdout.write(join(msgstr))
        sys.exit(0)
sys.exit("no English for " + sys.argv[2])
EOF
)
t() {
    if [ "$language" = en ]; then python3 -c "$lookup" "$catalogue" "$1"; else printf '%s' "$1"; fi
}
tc() {
    if [ "$language" = en ]; then python3 -c "$lookup" "$catalogue" "$2" "$1"; else printf '%s' "$2"; fi
}
tf() {
    local text value i=1
    text=$(t "$1")
    shift
    for value in "$@"; do
        text=${text//%$i/$value}
        i=$((i + 1))
    done
    printf '%s' "$text"
}
# The texts of the window titled $1 (its own first), one a line.
window_texts() { "$run" "$texts_exe" "$1" 2>/dev/null | tr -d '\r'; }
# Checks that the window titled $1 shows each following text as a whole line.
expect_texts() {
    local title=$1 shown text
    shift
    shown=$(window_texts "$title") || true
    for text in "$@"; do
        if grep -qxF -- "$text" <<<"$shown"; then
            pass "$LANG: '$title' shows '$text'"
        else
            fail "$LANG: '$title' does not show '$text'; it shows: $(tr '\n' '|' <<<"$shown")"
        fi
    done
}
# English words are joined by one space: a catalogue entry's own blank beside the code's
# doubles it.
expect_single_spaces() {
    local doubled
    doubled=$(window_texts "$1" | grep -E '[^ ]  +[^ ]') || true
    [ -z "$doubled" ] && pass "$LANG: '$1' joins its words by one space" ||
        fail "$LANG: '$1' shows two spaces in: $(tr '\n' '|' <<<"$doubled")"
}
# Checks that the lines $1 start with each following text, in this order.
expect_lines() {
    local said=$1 text
    shift
    for text in "$@"; do
        if [ "${said#"$text"}" != "$said" ]; then
            pass "$LANG: --status says '$text'"
        else
            fail "$LANG: --status does not say '$text' where it says: ${said%%$'\n'*}"
        fi
        [[ $said == *$'\n'* ]] && said=${said#*$'\n'} || said=""
    done
}
start_program() {
    "$run" "$app/kelvaro.exe" >"$out/$LANG.log" 2>&1 &
    wait_for 60 visible "^$main_title\$" || fail "$LANG: no main window"
    sleep 1  # the first tick writes the status lines
}
# A started reminder's section, for printf: <section> <its other keys, each ending in \r\n>.
task() { printf '%s' "[$1]\\r\\n$2RunOption=6\\r\\nRunState=1\\r\\n"; }

# The locale, the language it shows and how much is checked in it (the C locale takes the
# same path as zh_CN: its answer to --status is enough).
for case in "en_US.UTF-8 en all" "zh_CN.UTF-8 zh all" "C.UTF-8 zh status"; do
    read -r LANG language scope <<<"$case"
    export LANG
    remind=$(tc action 提示)
    started=$(tc 'task state' 已启动)

    # A daily and a weekly reminder, started: first asked without a running copy, then the
    # window and the running copy's answer.
    read -r hour minute second <<<"$(at 3600 '+%H %M %S')"
    daily=$hour:$minute:$second
    shown_time=$(tf '%1时%2分%3秒' "$hour" "$minute" "$second")
    install_app "$language-$LANG-1" "$(printf "$system$(task Task1 "TaskMode=1\r\nTaskMode1Time=$daily\r\n")$(
        task Task2 'TaskMode=2\r\nTaskMode2Mon=1\r\nTaskMode2MonTime=08:00:00\r\n')")"
    cp -r "$(dirname "$exe")/locale" "$app/"
    expect_lines "$(timeout 60 "$run" "$app/kelvaro.exe" --status | tr -d '\r')" \
        "$(t $'Kelvaro 没有运行。\n')" \
        "$(t 任务一)$(t ：)$(t 每天)$(t ，)$(t 未启动)$(t ，)$remind$(t ，程序启动时自动启动)" \
        "$(t 任务二)$(t ：)$(t 每周)$(t ，)$(t 未启动)$(t ，)$remind$(t ，程序启动时自动启动)"
    [ "$scope" = all ] || continue
    start_program
    expect_texts "$main_title" "$main_title" "$(t 任务一：)" "$(t 任务二：)" "$(t 设置任务...)" \
        "$(t 启动)" "$(t 停止)" "$(t 不使用声音提示功能)" "$(t 不显示关机前的提示)" \
        "$(t 系统启动时自动运行本程序)" "$(t 进入高级设置...)" \
        "$(tf ' 状态：%1，每天的 %2 %3' "$started" "$shown_time" "$remind")" \
        "$(tf ' 状态：%1，每周的工作日（自定义）%2' "$started" "$remind")" \
        "$(tf '任务状态显示，当前显示  [%1 %2 模式]' "$(t 任务一)" "$(t 每天定时)")"
    [ "$language" = zh ] || expect_single_spaces "$main_title"
    expect_lines "$(timeout 60 "$run" "$app/kelvaro.exe" --status | tr -d '\r')" \
        "$(t $'Kelvaro 正在运行。\n')" \
        "$(t 任务一)$(t ：)$(t 每天)$(t ，)$(t 已启动)$(t ，)$remind$(t '，下次 ')" \
        "$(t 任务二)$(t ：)$(t 每周)$(t ，)$(t 已启动)$(t ，)$remind$(t '，下次 ')"
    end_programs

    # A delay and a one-time reminder; the one-time's notice a minute ahead comes 25 s after
    # the program's start, time enough for the window to come up and be read first.
    read -r date time <<<"$(at 85 '+%Y-%-m-%-d %H:%M:%S')"
    install_app "$language-$LANG-2" "$(printf "$system$(task Task1 'TaskMode=3\r\nTaskMode3Time=30\r\nSavRunState=1\r\n')$(
        task Task2 "TaskMode=4\r\nTaskMode4Date=$date\r\nTaskMode4Time=$time\r\nTimeBeforeTip=1\r\n")")"
    cp -r "$(dirname "$exe")/locale" "$app/"
    start_program
    expect_texts "$main_title" "$(tf ' 状态：%1，延时 %2 分钟后%3' "$started" 30 "$remind")" \
        "$(tf ' 状态：%1，%2 %3' "$started" "$date $time" "$remind")"
    wait_for 40 visible "^$(t Kelvaro信息提示)\$" || fail "$LANG: no notice"
    expect_texts "$(t Kelvaro信息提示)" "$(tf '%1  [%2%3]' "$(t 任务二)" "$(t 一次性定时)" "$remind")" \
        "$(tf '系统将在%1分钟后%2，请保存好您的工作数据。' 1 "$remind")"
    end_programs

    # Task 1 never set up: its start button is refused in a message box.
    install_app "$language-$LANG-3" "$(printf "$system")"
    cp -r "$(dirname "$exe")/locale" "$app/"
    start_program
    window=$(visible "^$main_title\$" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + 506)) $((Y + 26 + 24)) click 1  # 启动 of task 1, below the title bar
    if wait_for 20 visible "^$(t 发生了一个错误)\$"; then
        expect_texts "$(t 发生了一个错误)" "$(t 系统并未检测到您的任务设置，请先设置任务后再尝试启动！)" "$(t 确定)"
    else
        fail "$LANG: no refusal"
    fi
    end_programs
done

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
