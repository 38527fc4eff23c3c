// The desktops users run, from Debian's packages: GNOME Shell with its AppIndicator
// extension, KDE's compositor with the desktop portal and its KDE back end, XFCE's window
// manager and panel. Each runs inside the harness's folder, on its private buses, with no
// D-Bus activation: every service a desktop needs is started here by hand.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/E2eHarness.h"
#include "support/XConnection.h"

namespace kelvaro::test {

namespace fs = std::filesystem;

namespace {

constexpr const char* kGnomeShell = "/usr/bin/gnome-shell";
constexpr const char* kDconfService = "/usr/libexec/dconf-service";
constexpr const char* kGsettings = "/usr/bin/gsettings";
constexpr const char* kAppIndicatorExtension = "ubuntu-appindicators@ubuntu.com";
constexpr const char* kKwin = "/usr/bin/kwin_wayland";
constexpr const char* kPortal = "/usr/libexec/xdg-desktop-portal";
constexpr const char* kPortalKde = "/usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde";
constexpr const char* kQtWayland5 =
    "/usr/lib/x86_64-linux-gnu/qt5/plugins/platforms/libqwayland-generic.so";
constexpr const char* kXfwm = "/usr/bin/xfwm4";
constexpr const char* kXfcePanel = "/usr/bin/xfce4-panel";
constexpr const char* kXfconfd = "/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd";

std::vector<std::string> programsOf(Desktop desktop) {
    switch (desktop) {
        case Desktop::GnomeShell:
            return {kGnomeShell, kDconfService, kGsettings,
                    std::string("/usr/share/gnome-shell/extensions/") + kAppIndicatorExtension};
        case Desktop::GnomeShellNoTray:
            return {kGnomeShell, kDconfService, kGsettings};
        case Desktop::KdeWayland:
            return {kKwin, kPortal, kPortalKde, kQtWayland5, "/usr/bin/Xwayland"};
        case Desktop::Xfce:
            return {kXfwm, kXfcePanel, kXfconfd, "/usr/bin/Xvfb"};
        default:
            return {};
    }
}

// A bottom panel across the screen holding a task list and the notification area, as a
// user's XFCE panel does, without the first start's question which layout to take.
constexpr const char* kXfcePanelChannel = R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=10;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="32"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
    <property name="plugin-2" type="string" value="tasklist"/>
  </property>
</channel>
)";

}  // namespace

std::string desktopUnavailable(Desktop desktop) {
    std::string missing;
    for (const auto& program : programsOf(desktop))
        if (!fs::exists(program)) missing += (missing.empty() ? "" : ", ") + program;
    return missing.empty() ? missing : "not installed here: " + missing;
}

void E2eHarness::waitForSessionName(const std::string& name, const std::string& log) {
    if (!waitUntil([&] { return buses().nameHasOwner(Bus::Session, name); },
                   std::chrono::seconds(30)))
        throw std::runtime_error(name + " did not come up: " + logTail(log));
}

// The shell wants a login manager on the system bus and keeps its settings through dconf;
// --unsafe-mode opens its Eval call to the tests, which read the top bar through it.
void E2eHarness::startGnomeShell(bool withTray) {
    buses().startMock(Bus::System, "logind", "org.freedesktop.login1", folder_ + "/logind.log");
    children_.push_back(spawn({kDconfService}, folder_ + "/dconf.log"));
    waitForSessionName("ca.desrt.dconf", folder_ + "/dconf.log");
    const std::string extensions =
        withTray ? std::string("['") + kAppIndicatorExtension + "']" : "[]";
    capture({kGsettings, "set", "org.gnome.shell", "disable-user-extensions", "false"});
    capture({kGsettings, "set", "org.gnome.shell", "enabled-extensions", extensions});
    setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
    setenv("XDG_SESSION_TYPE", "wayland", 1);
    const std::string log = folder_ + "/gnome-shell.log";
    startMutterFamily({kGnomeShell, "--wayland", "--headless", "--unsafe-mode", "--virtual-monitor",
                       "1280x800", "--wayland-display=" + std::string(kWaylandName)},
                      log);
    waitForSessionName("org.gnome.Shell", log);
    if (withTray) waitForSessionName("org.kde.StatusNotifierWatcher", log);
}

// kwin_wayland carries a file capability, which a process here may not take up: a copy
// without it runs. kwin starts XWayland and then the programs named after its options,
// with DISPLAY set: one of them reports it. kwin itself serves org.kde.kglobalaccel.
void E2eHarness::startKwin() {
    setenv("XDG_CURRENT_DESKTOP", "KDE", 1);
    setenv("XDG_SESSION_TYPE", "wayland", 1);
    setenv("WAYLAND_DISPLAY", kWaylandName, 1);
    const std::string kwin = folder_ + "/kwin_wayland";
    fs::copy_file(kKwin, kwin);
    const std::string reported = folder_ + "/kwin-display";
    const std::string reporter = folder_ + "/report-display";
    std::ofstream(reporter) << "#!/bin/sh\necho \"$DISPLAY\" > " << reported << ".new && mv "
                            << reported << ".new " << reported << "\n";
    fs::permissions(reporter, fs::perms::owner_all);
    const std::string log = folder_ + "/kwin.log";
    compositor_ = spawn({kwin, "--virtual", "--xwayland", "--socket", kWaylandName, "--width",
                         "1280", "--height", "800", reporter},
                        log);
    children_.push_back(*compositor_);
    std::string display;
    if (!waitUntil(
            [&] { return std::getline(std::ifstream(reported), display) && !display.empty(); },
            std::chrono::seconds(30)))
        throw std::runtime_error("kwin_wayland did not start XWayland: " + logTail(log));
    display_ = display;
    setenv("DISPLAY", display_.c_str(), 1);
    unsetenv("QT_QPA_PLATFORM");
    waitForSessionName("org.kde.kglobalaccel", log);
    // The KDE back end is a Qt 5 program that must reach the compositor itself.
    const std::string backendLog = folder_ + "/xdg-desktop-portal-kde.log";
    children_.push_back(spawn({"/usr/bin/env", "QT_QPA_PLATFORM=wayland", kPortalKde}, backendLog));
    waitForSessionName("org.freedesktop.impl.portal.desktop.kde", backendLog);
    const std::string portalLog = folder_ + "/xdg-desktop-portal.log";
    children_.push_back(spawn({kPortal, "--verbose"}, portalLog));
    waitForSessionName("org.freedesktop.portal.Desktop", portalLog);
}

// xfconfd, which D-Bus would start on a desktop, reads the panel's layout from the
// sandbox's configuration folder.
void E2eHarness::startXfce() {
    const fs::path channels = fs::path(folder_) / "config/xfce4/xfconf/xfce-perchannel-xml";
    fs::create_directories(channels);
    std::ofstream(channels / "xfce4-panel.xml") << kXfcePanelChannel;
    setenv("XDG_CURRENT_DESKTOP", "XFCE", 1);
    startDisplay(false, "1280x800x24");
    children_.push_back(spawn({kXfconfd}, folder_ + "/xfconfd.log"));
    waitForSessionName("org.xfce.Xfconf", folder_ + "/xfconfd.log");
    children_.push_back(spawn({kXfwm, "--compositor=off"}, folder_ + "/xfwm4.log"));
    const std::string log = folder_ + "/xfce4-panel.log";
    children_.push_back(spawn({kXfcePanel}, log));
    waitForSessionName("org.kde.StatusNotifierWatcher", log);
    const XConnection x(display_);
    const bool ready = waitUntil(
        [&] {
            const auto area = workArea();
            return x.selectionOwned("_NET_SYSTEM_TRAY_S0") && area && area->height < 800;
        },
        std::chrono::seconds(30));
    if (!ready) throw std::runtime_error("xfce4-panel did not take its place: " + logTail(log));
}

}  // namespace kelvaro::test
