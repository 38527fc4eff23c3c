#!/usr/bin/env bash
# The installer under Wine: built from the executable beside the shipped sound, installed
# silently for the current user, then uninstalled, which keeps only the user's settings.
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
makensis -V2 -DSTAGE="$out/stage" -DOUTFILE="$out/setup.exe" \
    "$here/../../../packaging/windows/kelvaro.nsi" >"$out/makensis.log"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
users=$KELVARO_WINEPREFIX/drive_c/users
"$run" "$out/setup.exe" /S
installed=$(ls -d "$users"/*/AppData/Local/Programs/Kelvaro 2>/dev/null | head -1)
for file in kelvaro.exe Sound/TimeOn.wav uninstall.exe; do
    [ -n "$installed" ] && [ -f "$installed/$file" ] || fail "$file was not installed"
done
ls "$users"/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs/*.lnk >/dev/null 2>&1 ||
    fail "no Start menu shortcut"
if [ -n "$installed" ]; then
    printf '[System]\r\n' >"$installed/ShutDown.Dat"
    "$run" "$installed/uninstall.exe" /S
    # The uninstaller runs from a copy of itself and returns at once; on a busy machine
    # the copy takes seconds to start.
    for _ in $(seq 600); do
        [ ! -e "$installed/kelvaro.exe" ] && [ ! -e "$installed/uninstall.exe" ] && break
        sleep 0.1
    done
    [ ! -e "$installed/kelvaro.exe" ] && [ ! -e "$installed/uninstall.exe" ] ||
        fail "the uninstaller left the program"
    [ -f "$installed/ShutDown.Dat" ] || fail "the uninstaller took the user's settings"
    rm -rf "$installed"
fi
if ls "$users"/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs/*.lnk >/dev/null 2>&1; then
    fail "the shortcut is still there"
fi
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
