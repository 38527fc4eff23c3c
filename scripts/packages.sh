# Debian 12 packages, installed when missing. Sourced by run.sh and test.sh.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools
    libxcb-keysyms1-dev libx11-dev libxss-dev libcanberra-dev gettext)
RUN_PACKAGES=(qt6-qpa-plugins fonts-wqy-microhei libcanberra0 libcanberra-pulse)
# clang-14: the program is built with clang too (build-clang/), and the fuzz targets;
# libclang-rt-14-dev: libFuzzer and the sanitizers of the fuzz build; at-spi2-core,
# gir1.2-atspi-2.0, python3-gi: the language test reads the windows as a screen reader does.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils x11-xkb-utils
    imagemagick trayer python3-dbusmock dbus sox pulseaudio desktop-file-utils appstream
    clang-14 libclang-rt-14-dev mutter xwayland at-spi2-core gir1.2-atspi-2.0 python3-gi)
# The desktops users run, for the end-to-end tests labelled desktops: GNOME Shell with its
# AppIndicator extension (and dconf for its settings), KDE's compositor with the desktop
# portal, its KDE back end (a Qt 5 program: qtwayland5) and kglobalaccel, XFCE's window
# manager and panel.
DESKTOP_TEST_PACKAGES=(gnome-shell gnome-shell-extension-appindicator dconf-service libglib2.0-bin
    kwin-wayland xdg-desktop-portal xdg-desktop-portal-kde libkf5globalaccel-bin qtwayland5
    xfce4-panel xfwm4 xfconf)
# The Windows build: cross compiler, GoogleTest's sources, Wine to run the tests, NSIS for
# the installer.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix googletest wine64 nsis)

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
