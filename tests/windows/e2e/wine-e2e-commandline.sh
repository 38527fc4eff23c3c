#!/usr/bin/env bash
# End-to-end tests of kelvaro.exe's command line under Wine: a second start with an option
# asks the running copy over its pipe and prints the answer, with the texts and exit codes
# of the Linux program. Usage: wine-e2e-commandline.sh KELVARO_EXE OUTPUT_FOLDER
# Exit status 77 (a skip for CTest) where Wine, Xvfb or xdotool is missing.
set -euo pipefail
exe=$(realpath "$1")
out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
run=$here/../support/wine-run.sh
source "$here/wine-e2e-helpers.sh"

main_title='^Kelvaro Ver 2.0$'
# Runs kelvaro.exe with the arguments given; sets code, said (standard output) and
# complaint (standard error).
command_line() {
    local name=$out/command-$((++commands))
    code=0
    timeout 60 "$run" "$app/kelvaro.exe" "$@" >"$name.out" 2>"$name.err" || code=$?
    said=$(cat "$name.out")
    complaint=$(cat "$name.err")
}
commands=0
# Checks the last command's exit code and that its standard output or error starts with
# the text given.
expect() {  # <what> <exit code> <out|err> <text the stream starts with>
    local stream=$said
    [ "$3" = err ] && stream=$complaint
    if [ "$code" -eq "$2" ] && { [ -z "$4" ] || [ "${stream#"$4"}" != "$stream" ]; }; then
        pass "$1"
    else
        fail "$1: exit $code, out '$said', err '$complaint'"
    fi
}
json_field() {  # <python expression on the parsed status as d>
    printf '%s' "$said" | python3 -c "import json, sys; d = json.load(sys.stdin); print($1)"
}

due=$(($(date +%s) + 3600))
daily=$(date -d "@$due" +%H:%M:%S)
install_app commandline "$(printf "$system[Task1]\r\nTaskMode=1\r\nTaskMode1Time=%s\r\nRunOption=6\r\n" "$daily")"

# Without a running copy: the settings file's view, and nothing else is started.
command_line --status
expect "--status without a running copy prints the file's view" 0 out "Kelvaro 没有运行。"
case "$said" in *"任务一：每天，未启动"*) pass "the view names task 1" ;;
    *) fail "the view does not name task 1: $said" ;; esac
command_line --start 1
expect "--start without a running copy exits 3" 3 err "Kelvaro 没有运行。"
command_line --quit
expect "--quit without a running copy exits 3" 3 err "Kelvaro 没有运行。"
command_line --start 3
expect "a bad task number exits 2" 2 err "kelvaro: 任务编号必须是 1 或 2"
command_line --restart
expect "an unknown option exits 2" 2 err "kelvaro: 未知的选项：--restart"
command_line --start 1 2
expect "an extra word beside a command exits 2" 2 err "kelvaro: 多余的参数：2"
command_line --help
expect "--help prints the usage" 0 out "用法：kelvaro [选项]"
if visible "$main_title" >/dev/null; then fail "a command started the program"; fi

# Against a running copy.
"$run" "$app/kelvaro.exe" >"$out/program.log" 2>&1 &
program=$!
wait_for 60 visible "$main_title" || fail "no main window"
command_line --status
expect "--status asks the running copy" 0 out "Kelvaro 正在运行。"
case "$said" in *"任务一：每天，未启动"*) pass "task 1 is not started yet" ;;
    *) fail "task 1 in the status: $said" ;; esac
command_line --start 1
expect "--start 1 starts task 1" 0 out "任务一已启动。"
[ "$(tr '\r' '\n' <"$app/ShutDown.Dat" | grep -A40 '^\[Task1\]' | grep -m1 '^RunState=')" = RunState=1 ] &&
    pass "the start reached the settings file" || fail "task 1 is not started in the file"
command_line --start 1
expect "a second --start 1 is refused" 1 err "任务一已经启动"
asked=$(date +%s)
command_line --status --json
answered=$(date +%s)
expect "--status --json answers" 0 out "{"
if [ "$(json_field 'd["running"], d["rehearsal"], d["tasks"][0]["state"], d["tasks"][0]["mode"]' 2>&1)" = \
    "True False started daily" ]; then
    pass "the JSON status: running, task 1 daily and started"
else
    fail "the JSON status: $said"
fi
left=$(json_field 'd["tasks"][0]["secondsLeft"]' 2>/dev/null || echo none)
# A loaded machine takes its time: the time left is to the moment set, as the answer came.
if [ "$left" != none ] && [ "$left" -ge $((due - answered - 1)) ] && [ "$left" -le $((due - asked + 1)) ]; then
    pass "task 1's time left runs to the daily moment"
else
    fail "task 1's time left: $left"
fi
command_line --pause 1
expect "--pause 1 pauses task 1" 0 out "任务一已暂停。"
command_line --stop 1
expect "--stop 1 stops the paused task 1" 0 out "任务一已停止。"
command_line --stop 1
expect "a second --stop 1 is refused" 1 err "任务一没有启动"
command_line --quit
expect "--quit is answered" 0 out ""
if wait_for 30 bash -c "! kill -0 $program 2>/dev/null"; then
    pass "--quit ends the running copy"
else
    fail "the running copy still runs after --quit"
fi
tr -d '\r' <"$app/ShutDown.Dat" | grep -q '^TaskRadioShow=' &&
    pass "the close path saved the settings" || fail "nothing saved on the way out"
command_line --status
expect "after the quit nothing runs" 0 out "Kelvaro 没有运行。"

# A plain second start still shows the running copy; --rehearse starts a rehearsal.
end_programs
"$run" "$app/kelvaro.exe" --rehearse >"$out/rehearsal.log" 2>&1 &
if wait_for 60 visible '^Kelvaro Ver 2.0（演习）$'; then
    pass "--rehearse starts a rehearsal"
else
    fail "no rehearsal window"
fi
command_line --status --json
if [ "$code" -eq 0 ] && [ "$(json_field 'd["rehearsal"]' 2>&1)" = True ]; then
    pass "the status says rehearsal"
else
    fail "the rehearsal's status: exit $code, $said $complaint"
fi
command_line --show
expect "--show is answered" 0 out ""
command_line
expect "a second start without options ends at once" 0 out ""
[ "$(xdotool search --name '^Kelvaro Ver 2.0' | wc -l)" -eq 1 ] || fail "two main windows"

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
