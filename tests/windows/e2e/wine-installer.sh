#!/usr/bin/env bash
# The installer under Wine: built from the executable beside the shipped sound, installed
# silently for the current user, then uninstalled while the installed program runs: the
# uninstaller closes it, removes its files and its start-up value but not another copy's,
# and keeps the user's settings. Twice: the "VeskSD" value of another copy, then this one's.
# Usage: wine-installer.sh KELVARO_EXE OUTPUT_FOLDER (in the prefix $KELVARO_WINEPREFIX).
# Exit status 77 (a skip for CTest) where makensis or Wine is missing.
set -euo pipefail
exe=$(realpath "$1")
out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
run=$here/../support/wine-run.sh
command -v makensis >/dev/null || { echo "makensis is not installed: skipped"; exit 77; }

rm -rf "$out"
mkdir -p "$out/stage/Sound"
cp "$exe" "$out/stage/kelvaro.exe"
cp "$(dirname "$exe")/Sound/TimeOn.wav" "$out/stage/Sound/"
cp "$here/../../../packaging/windows/README.txt" "$out/stage/"
cp -r "$(dirname "$exe")/locale" "$out/stage/"
makensis -V2 -DSTAGE="$out/stage" -DOUTFILE="$out/setup.exe" \
    "$here/../../../packaging/windows/kelvaro.nsi" >"$out/makensis.log"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
users=$KELVARO_WINEPREFIX/drive_c/users
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvaro'
publisher=$(sed -n 's/^!define PUBLISHER "\(.*\)"$/\1/p' "$here/../../../packaging/windows/kelvaro.nsi")
# A registry value's data, as `reg query` prints it ("" when it is not there).
value() { "$run" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v name="$2" \
    '$1 == name { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print }'; }

# round OTHER_RUN_VALUE: installs, starts the program, sets the start-up value (another
# copy's when OTHER_RUN_VALUE is 1, else this copy's) and uninstalls.
round() {
    local other=$1 installed program windows_path
    "$run" "$out/setup.exe" /S
    installed=$(ls -d "$users"/*/AppData/Local/Programs/Kelvaro 2>/dev/null | head -1)
    for file in kelvaro.exe Sound/TimeOn.wav uninstall.exe; do
        [ -n "$installed" ] && [ -f "$installed/$file" ] || fail "$file was not installed"
    done
    [ -n "$installed" ] || return 0
    ls "$users"/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs/*.lnk >/dev/null 2>&1 ||
        fail "no Start menu shortcut"
    # Apps & features lists the program under its publisher's name.
    [ -n "$publisher" ] && [ "$(value "$uninstall_key" Publisher)" = "$publisher" ] &&
        pass "the uninstall entry names the publisher $publisher" ||
        fail "the uninstall entry's Publisher is '$(value "$uninstall_key" Publisher)'"

    printf '[System]\r\nPleaseAR=0\r\n' >"$installed/ShutDown.Dat"
    "$run" "$installed/kelvaro.exe" /autorun >"$out/program.log" 2>&1 &
    program=$!
    for _ in $(seq 300); do
        grep -q DataFileCreate "$installed/ShutDown.Dat" 2>/dev/null && break
        sleep 0.1
    done
    grep -q DataFileCreate "$installed/ShutDown.Dat" || fail "the installed program did not start"
    windows_path=$("$run" winepath -w "$installed/kelvaro.exe" 2>/dev/null | tr -d '\r')
    if [ "$other" = 1 ]; then
        "$run" reg add "$run_key" /v VeskSD /d '"C:\elsewhere\kelvaro.exe" /autorun' /f >/dev/null
    else
        "$run" reg add "$run_key" /v VeskSD /d "\"$windows_path\" /autorun" /f >/dev/null
    fi

    "$run" "$installed/uninstall.exe" /S
    # The uninstaller runs from a copy of itself and returns at once; on a busy machine
    # the copy takes seconds to start.
    for _ in $(seq 600); do
        [ ! -e "$installed/kelvaro.exe" ] && [ ! -e "$installed/uninstall.exe" ] && break
        sleep 0.1
    done
    if kill -0 "$program" 2>/dev/null; then
        fail "the uninstaller left the program running"
        kill "$program" 2>/dev/null || true
    else
        pass "the uninstaller closed the running program"
    fi
    [ ! -e "$installed/kelvaro.exe" ] && [ ! -e "$installed/uninstall.exe" ] ||
        fail "the uninstaller left the program"
    [ -f "$installed/ShutDown.Dat" ] || fail "the uninstaller took the user's settings"
    if [ "$other" = 1 ]; then
        [ -n "$(value "$run_key" VeskSD)" ] && pass "another copy's start-up value stays" ||
            fail "the uninstaller deleted another copy's start-up value"
        "$run" reg delete "$run_key" /v VeskSD /f >/dev/null 2>&1 || true
    else
        [ -z "$(value "$run_key" VeskSD)" ] && pass "this copy's start-up value goes" ||
            fail "the uninstaller left this copy's start-up value"
    fi
    [ -z "$(value "$uninstall_key" DisplayName)" ] || fail "the uninstall entry stayed"
    if ls "$users"/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs/*.lnk >/dev/null 2>&1; then
        fail "the shortcut is still there"
    fi
    rm -rf "$installed"
}

round 1
round 0
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
