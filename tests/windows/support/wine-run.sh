#!/usr/bin/env bash
# Runs a Windows executable under Wine in the private prefix $KELVARO_WINEPREFIX, with its
# own home so that nothing lands in the real one and no display so that nothing shows.
#   wine-run.sh --make-prefix     makes the prefix afresh
#   wine-run.sh --end-prefix      ends the prefix's processes
#   wine-run.sh PROGRAM.exe ARGS  runs the program; its exit status is returned
# Exit status 77 (a skip for CTest) where Wine is not installed.
set -euo pipefail
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
if [ ! -x "$wine" ]; then
    echo "Wine is not installed: skipped"
    exit 77
fi
server=$(dirname "$wine")/wineserver
[ -x "$server" ] || server=$(command -v wineserver)
prefix=${KELVARO_WINEPREFIX:?the prefix folder is not set}

export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
# No desktop menu entries, no .NET or browser engine downloads, and a crash ends the test
# at once instead of waiting in the debugger.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d;winedbg.exe=d"
export HOME=$prefix.home XDG_CONFIG_HOME=$prefix.home/.config XDG_DATA_HOME=$prefix.home/.local/share
[ -n "${KELVARO_WINE_DISPLAY:-}" ] && export DISPLAY=$KELVARO_WINE_DISPLAY || unset DISPLAY

# A fresh prefix draws Chinese as boxes: the interface fonts get a CJK font linked to them.
cjk_font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
link_cjk_font() {
    [ -f "$cjk_font" ] || { echo "no CJK font at $cjk_font: Chinese will show as boxes"; return; }
    cp "$cjk_font" "$prefix/drive_c/windows/Fonts/"
    local face
    for face in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI" "SimSun"; do
        "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
            /v "$face" /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei" /f >/dev/null
    done
}

case "${1:-}" in
    --make-prefix)
        "$server" -k 2>/dev/null || true
        rm -rf "$prefix" "$HOME"
        mkdir -p "$HOME"
        "$wine" wineboot -i
        link_cjk_font
        # Windows without an X display: tests that need one set KELVARO_WINE_DISPLAY.
        [ -n "${KELVARO_WINE_DISPLAY:-}" ] ||
            "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null
        "$server" -w
        ;;
    --end-prefix)
        "$server" -k 2>/dev/null || true
        ;;
    *)
        exec "$wine" "$@"
        ;;
esac
