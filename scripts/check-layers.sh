#!/usr/bin/env bash
# Fails when an #include crosses a layer the wrong way (docs/code-layout.md):
#   src/core                 no Qt, no operating-system header, nothing from src/ui or src/app
#   src/platform/<system>/   nothing from src/core, src/ui or src/app, nor another system's code
#   src/ platform interfaces and src/ui name no concrete platform class; src/app is where
#                            the implementations are chosen
#   src/ui/<toolkit>/, src/app/<system>/   nothing from a sibling front end or composition
#   src/translation          the standard library only: every layer may use it
# Usage: scripts/check-layers.sh [source root]   (default: the checkout this script is in)
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root/src" || exit 2

# The Win32 front end converts its texts with the same UTF-8/UTF-16 helpers the Windows
# services use: a conversion of strings, no system service.
allowed_in_ui='platform/windows/WideText\.h'

os_headers='windows|winreg|shlobj|shellapi|objbase|unistd|fcntl|pwd|dirent|pthread|spawn|poll|dlfcn|sys/|xcb/|X11/|dbus/|canberra'
failures=0

report() {  # <rule> <grep output>
    [ -z "$2" ] && return
    printf '%s\n%s\n\n' "$1" "$2"
    failures=1
}

includes() {  # <pattern> <paths...>: the #include lines matching the pattern
    local pattern="$1"
    shift
    grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*${pattern}" "$@" 2>/dev/null
}

report "the translation includes another layer:" "$(includes '"(core|platform|ui|app)/' translation)"
report "the translation includes Qt or an operating-system header:" \
    "$(includes "[<\"](Q|${os_headers})" translation)"
report "core includes Qt:" "$(includes '<Q' core)"
report "core includes an operating-system header:" "$(includes "[<\"](${os_headers})" core)"
report "core includes the front end or the composition:" "$(includes '"(ui|app)/' core)"

for system in platform/*/; do
    system="${system%/}"
    [ -d "$system" ] || continue
    report "$system includes core, the front end or the composition:" \
        "$(includes '"(core|ui|app)/' "$system")"
    others="$(includes '"platform/[^/"]+/' "$system" | grep -v "\"${system}/")"
    report "$system includes another system's code:" "$others"
done

interfaces="$(ls platform/*.h 2>/dev/null)"
report "a platform interface names an implementation:" \
    "$([ -n "$interfaces" ] && includes '"platform/[^/"]+/' $interfaces)"
report "core names a platform implementation:" "$(includes '"platform/[^/"]+/' core)"
report "the front end names a platform implementation:" \
    "$(includes '"platform/[^/"]+/' ui | grep -vE "\"${allowed_in_ui}\"")"

# The two front ends and the two compositions are siblings: neither reaches into the other.
for side in ui/* app/*; do
    [ -d "$side" ] || continue
    parent="${side%%/*}"
    siblings="$(includes "\"${parent}/[^/\"]+/" "$side" | grep -v "\"${side}/")"
    report "$side includes its sibling's code:" "$siblings"
done

exit "$failures"
