# shellcheck shell=bash
# Sourced by the Wine measuring scripts (bench/compare-wine.sh, bench/firing-accuracy-wine.sh):
# bench/sandbox.sh's private folder, D-Bus buses and Xvfb display, plus one private Wine
# prefix made once per script run (CJK font linked as the end-to-end tests link it) and kept
# warm by a resident program that does nothing, so that every measured start finds the
# prefix's system processes (services.exe, explorer.exe ...) running, as on a Windows desktop.
# Nothing started here outlives the script; the prefix is ended with wineserver -k.
# The caller sets WIN_BUILD_DIR (default build-win) before sourcing.

WIN_BUILD_DIR=${WIN_BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build-win}
KELVARO_EXE=${KELVARO_EXE:-$WIN_BUILD_DIR/kelvaro.exe}
STAMP_EXE=${STAMP_EXE:-$WIN_BUILD_DIR/bench/windows/stamp.exe}
WINE_RUN=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tests/windows/support/wine-run.sh
# sandbox.sh's defaults name the Linux program; only its helpers are used here.
KELVARO_BIN=$KELVARO_EXE
# shellcheck source=bench/sandbox.sh
source "$(dirname "${BASH_SOURCE[0]}")/../sandbox.sh"

# The programs are measured as scripts/package-windows.sh ships them, stripped: Wine's loader
# copies every section of a build with debug information into memory, 20 MiB and more of
# resident DWARF no user has. STRIP=0 measures them as built.
MINGW_STRIP=$(command -v x86_64-w64-mingw32-strip || true)
install_exe() {
    if [ "${STRIP:-1}" != 0 ] && [ -n "$MINGW_STRIP" ]; then
        "$MINGW_STRIP" -o "$2" "$1" || die "could not strip $1"
    else
        cp "$1" "$2"
    fi
}
exe_form() {
    if [ "${STRIP:-1}" != 0 ] && [ -n "$MINGW_STRIP" ]; then echo "stripped copies"; else echo "as built"; fi
}

wine_cleanup() {
    [ -n "${KELVARO_WINEPREFIX:-}" ] && "$WINE_RUN" --end-prefix > /dev/null 2>&1
    cleanup
}

# make_wine_sandbox [tray]: the sandbox, the prefix and the resident program; "tray" adds an
# X tray host, where Wine's explorer.exe docks the programs' tray icons.
make_wine_sandbox() {
    [ -f "$KELVARO_EXE" ] || die "no program at $KELVARO_EXE (cmake --build build-win --target kelvaro)"
    [ -f "$STAMP_EXE" ] || die "no $STAMP_EXE (cmake --build build-win --target floor stamp)"
    SANDBOX=$(mktemp -d /tmp/kelvaro-wine-bench.XXXXXX)
    trap wine_cleanup EXIT
    trap 'exit 130' INT TERM
    mkdir -p "$SANDBOX"/{home,config,data,cache,app/Sound} "$SANDBOX/runtime"
    chmod 700 "$SANDBOX/runtime"
    export HOME="$SANDBOX/home" XDG_CONFIG_HOME="$SANDBOX/config" XDG_DATA_HOME="$SANDBOX/data"
    export XDG_CACHE_HOME="$SANDBOX/cache" XDG_RUNTIME_DIR="$SANDBOX/runtime"
    unset WAYLAND_DISPLAY SESSION_MANAGER LANGUAGE LC_ALL LC_MESSAGES
    # The texts as written, whatever the machine's language (as the end-to-end tests).
    export LANG=C.UTF-8
    start_bus system
    start_bus session
    wait_for_file "$SANDBOX/system-bus-address" || die "system bus did not start"
    wait_for_file "$SANDBOX/session-bus-address" || die "session bus did not start"
    DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$SANDBOX/system-bus-address")
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$SANDBOX/session-bus-address")
    export DBUS_SYSTEM_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
    check_isolation
    start_display
    if [ "${1:-}" = tray ]; then
        /usr/bin/trayer --edge bottom --align right --widthtype request --height 24 \
            --transparent false > "$SANDBOX/trayer.log" 2>&1 &
        CHILDREN+=($!)
    fi
    export KELVARO_WINEPREFIX="$SANDBOX/prefix" KELVARO_WINE_DISPLAY=$DISPLAY
    "$WINE_RUN" --make-prefix > "$SANDBOX/prefix.log" 2>&1 ||
        die "no Wine prefix: $(tail -n3 "$SANDBOX/prefix.log")"
    install_exe "$KELVARO_EXE" "$SANDBOX/app/kelvaro.exe"
    cp "$(dirname "$KELVARO_EXE")/Sound/TimeOn.wav" "$SANDBOX/app/Sound/" 2>/dev/null || true
    install_exe "$STAMP_EXE" "$SANDBOX/app/stamp.exe"
    check_isolation
    "$WINE_RUN" "$SANDBOX/app/stamp.exe" --hold > "$SANDBOX/hold.log" 2>&1 &
    HOLD_PID=$!
    CHILDREN+=("$HOLD_PID")
    wait_for_prefix_up || die "the prefix's processes did not start"
}

# The prefix's processes, one pid a line: every process whose environment names the prefix
# (the wineserver, services.exe, explorer.exe ... and the programs started in it).
prefix_pids() {
    grep -lzxF "WINEPREFIX=$KELVARO_WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null |
        sed 's|^/proc/||; s|/environ$||'
}

# The prefix's wineserver (one per prefix).
wineserver_pid() {
    local pid
    for pid in $(prefix_pids); do
        case "$(readlink "/proc/$pid/exe")" in
            */wineserver*) echo "$pid"; return 0 ;;
        esac
    done
    return 1
}

# Waits until the wineserver and explorer.exe (the desktop and tray) of the prefix run.
wait_for_prefix_up() {
    local _ pid
    for _ in $(seq 300); do
        if wineserver_pid > /dev/null; then
            for pid in $(prefix_pids); do
                grep -q '^explorer.exe' "/proc/$pid/comm" 2>/dev/null && { sleep 1; return 0; }
            done
        fi
        sleep 0.1
    done
    return 1
}

# wine_start EXE [arguments...]: starts a program of the app folder in the prefix and sets
# PROGRAM_PID. wine-run.sh execs the Wine loader, which keeps the pid and becomes the Windows
# process: PROGRAM_PID is the process whose threads run the program's code.
wine_start() {
    local exe=$1
    shift
    start_logged "$SANDBOX/${exe%.exe}.log" "$WINE_RUN" "$SANDBOX/app/$exe" "$@"
}

# Ends the program (SIGTERM ends a Wine process at once) and waits until the wineserver has
# let go of it: its windows and tray icon are gone before the next start.
wine_stop() {
    stop_program
    sleep 1
}

# A settings file with no task, CRLF as Windows writes it; seed_task adds the tasks.
seed_system() {
    printf '[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nPlaySound=0\r\n' \
        > "$SANDBOX/app/ShutDown.Dat"
}

# seed_task N HH:MM:SS RUN_OPTION MINUTES_BEFORE_TIP [more lines, CRLF ended]: task N daily at
# that time, started, with that action.
seed_task() {
    printf '\r\n[Task%s]\r\nTaskMode=1\r\nTaskMode1Time=%s\r\nRunOption=%s\r\nTimeBeforeTip=%s\r\n%sRunState=1\r\n' \
        "$1" "$2" "$3" "$4" "${5:-}" >> "$SANDBOX/app/ShutDown.Dat"
}

# A clock time SECONDS from now, HH:MM:SS.
time_ahead() {
    date -d "@$(($(date +%s) + $1))" +%H:%M:%S
}

wine_version() {
    "$WINE_RUN" --version 2>/dev/null | head -n1
}
