// The harness's desktops: the program's folder and environment, then an Xvfb display (with
// or without a tray host) or mutter with XWayland, and their ending.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "support/E2eHarness.h"
#include "support/XConnection.h"

namespace kelvaro::test {

namespace fs = std::filesystem;

namespace {

// With its sound and its translations, which the program finds beside itself.
void copyProgram(const std::string& programPath, const std::string& appFolder) {
    fs::copy_file(programPath, appFolder + "/kelvaro");
    for (const char* folder : {"Sound", "locale"}) {
        const fs::path from = fs::path(programPath).parent_path() / folder;
        if (fs::exists(from)) fs::copy(from, appFolder + "/" + folder, fs::copy_options::recursive);
    }
}

// The processes whose parent is `parent`, from /proc.
std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid ...: the name may hold blanks, so read after its ")".
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        std::string state;
        pid_t ppid = 0;
        if (rest >> state >> ppid && ppid == parent)
            found.push_back(static_cast<pid_t>(std::stol(entry.path().filename().string())));
    }
    return found;
}

// As systemd-tmpfiles makes it at boot: an X server started first may have left it 0755,
// and mutter refuses to start XWayland then ("/tmp/.X11-unix is not writable").
void ensureX11SocketFolder() {
    const fs::path folder = "/tmp/.X11-unix";
    std::error_code error;
    if (!fs::exists(folder, error)) fs::create_directory(folder, error);
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0 && status.st_uid == ::getuid() &&
        (status.st_mode & 07777) != 01777)
        ::chmod(folder.c_str(), 01777);
}

bool canConnect(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool connected = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return connected;
}

}  // namespace

E2eHarness::E2eHarness(const std::string& programPath, Desktop desktop) {
    copyProgram(programPath, appFolder_);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SESSION_MANAGER");  // no session manager of the machine's either
    unsetenv("XDG_SESSION_TYPE");     // an X11 desktop unless the harness runs a compositor
    unsetenv("XDG_CURRENT_DESKTOP");  // set by the desktops that say who they are
    unsetenv("XAUTHORITY");
    // The texts as written, whatever the machine's language; a test may choose another after.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    setenv("LANG", "C.UTF-8", 1);
    requireConfinedTo(folder_);
    // A desktop that fails half-way is ended here: no destructor runs after a throw.
    try {
        startDesktop(desktop);
    } catch (...) {
        stopAll();
        throw;
    }
}

void E2eHarness::startDesktop(Desktop desktop) {
    switch (desktop) {
        case Desktop::XvfbWithTray:
        case Desktop::XvfbWithoutTray:
            return startDisplay(desktop == Desktop::XvfbWithTray);
        case Desktop::MutterWayland:
            return startMutter();
        case Desktop::GnomeShell:
        case Desktop::GnomeShellNoTray:
            return startGnomeShell(desktop == Desktop::GnomeShell);
        case Desktop::KdeWayland:
            return startKwin();
        case Desktop::Xfce:
            return startXfce();
    }
}

E2eHarness::~E2eHarness() {
    stopAll();
}

void E2eHarness::stopAll() {
    // A compositor's XWayland would outlive it and keep the display number from the next test.
    const std::vector<pid_t> xwayland =
        compositor_ ? childrenOf(*compositor_) : std::vector<pid_t>{};
    stopStrayCopies();
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) stop(*it);
    children_.clear();
    for (const pid_t pid : xwayland) ::kill(pid, SIGKILL);
    if (compositor_ && !display_.empty())
        waitUntil([&] { return !canConnect(display_); }, std::chrono::seconds(5));
}

// Xvfb picks a free display itself and tells its number through -displayfd.
void E2eHarness::startDisplay(bool withTray, const std::string& size) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    children_.push_back(spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen",
                               "0", size, "-nolisten", "tcp", "-noreset"},
                              folder_ + "/xvfb.log"));
    ::close(fds[1]);
    std::string number;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    if (withTray) startTrayHost();
}

// Qt publishes its widgets only while a screen reader is said to run, unless told always to.
void E2eHarness::startAccessibilityBus() {
    const std::string log = folder_ + "/at-spi.log";
    children_.push_back(spawn({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, log));
    waitForSessionName("org.a11y.Bus", log);
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
}

pid_t E2eHarness::startTrayHost() {
    const pid_t host =
        spawn({"/usr/bin/trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request",
               "--height", "24", "--transparent", "false"},
              folder_ + "/trayer.log");
    children_.push_back(host);
    const XConnection x(display_);
    if (!waitUntil([&] { return x.selectionOwned("_NET_SYSTEM_TRAY_S0"); }))
        throw std::runtime_error("the tray host did not start");
    return host;
}

void E2eHarness::stopTrayHost(pid_t host) {
    stop(host);
    std::erase(children_, host);
}

// The program is left to choose its platform itself, as under a real Wayland session.
void E2eHarness::startMutter() {
    startMutterFamily({"/usr/bin/mutter", "--wayland", "--headless", "--virtual-monitor",
                       "1280x800", "--wayland-display=" + std::string(kWaylandName)},
                      folder_ + "/mutter.log");
}

// XWayland itself starts at the first X connection.
void E2eHarness::startMutterFamily(const std::vector<std::string>& command,
                                   const std::string& log) {
    ensureX11SocketFolder();
    compositor_ = spawn(command, log);
    children_.push_back(*compositor_);
    const std::string marker = "Using public X11 display :";
    std::string number;
    auto readNumber = [&] {
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) {
            const auto at = line.find(marker);
            if (at == std::string::npos) continue;
            const std::string rest = line.substr(at + marker.size());
            number = rest.substr(0, rest.find_first_not_of("0123456789"));
        }
        return !number.empty();
    };
    if (!waitUntil(readNumber, std::chrono::seconds(30)))
        throw std::runtime_error(command[0] + " did not start: " + logTail(log));
    std::string authority;
    for (const auto& entry : fs::directory_iterator(folder_ + "/runtime"))
        if (entry.path().filename().string().starts_with(".mutter-Xwaylandauth."))
            authority = entry.path().string();
    if (authority.empty()) throw std::runtime_error(command[0] + " wrote no X authority file");
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("XAUTHORITY", authority.c_str(), 1);
    setenv("WAYLAND_DISPLAY", kWaylandName, 1);
    unsetenv("QT_QPA_PLATFORM");
    const XConnection x(display_);  // waits for XWayland
}

}  // namespace kelvaro::test
