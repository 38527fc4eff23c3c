#pragma once
// End-to-end runs of the real program: a private folder with its own HOME, XDG folders and
// D-Bus buses, a desktop (an Xvfb display with or without a tray host, or GNOME's compositor
// headless with XWayland), and the program copied into an app folder of its own, so that
// its settings file is created there. Everything it starts is ended by
// the destructor. It refuses to run when the buses would reach the machine's own.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/Sandbox.h"

namespace kelvaro::test {

// A start that ran to its end, with what it printed.
struct CommandResult {
    int exitCode = 0;
    std::string out;
    std::string err;
};

enum class Desktop {
    XvfbWithTray,     // Xvfb and an X tray host
    XvfbWithoutTray,  // Xvfb alone; a test may put a StatusNotifier watcher on the bus
    MutterWayland,    // mutter --wayland --headless with XWayland: GNOME without its shell,
                      // so without a tray
    // The desktops users run, from Debian's packages (tests label `desktops`):
    GnomeShell,        // gnome-shell --headless, its AppIndicator extension switched on
    GnomeShellNoTray,  // the same with the extension off
    KdeWayland,        // kwin_wayland --virtual with XWayland, xdg-desktop-portal with its KDE
                       // back end and the kglobalaccel kwin carries
    Xfce,              // Xvfb with xfwm4 and xfce4-panel, its notification area at the bottom
};

// Why this machine cannot run the desktop (the programs that are missing); empty when it can.
std::string desktopUnavailable(Desktop desktop);

// A running process of the program, started by the harness or not.
struct ProgramProcess {
    pid_t pid = 0;
    std::vector<std::string> arguments;  // without the program's name
};

struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
};

class E2eHarness {
public:
    // `programPath` is the built executable. Throws std::runtime_error when a part of the
    // environment cannot be had.
    explicit E2eHarness(const std::string& programPath, Desktop desktop = Desktop::XvfbWithTray);
    ~E2eHarness();
    E2eHarness(const E2eHarness&) = delete;
    E2eHarness& operator=(const E2eHarness&) = delete;

    const std::string& folder() const { return folder_; }
    const std::string& appFolder() const { return appFolder_; }
    std::string configPath() const { return appFolder_ + "/ShutDown.Dat"; }
    const std::string& display() const { return display_; }
    PrivateBuses& buses() { return sandbox_.buses(); }

    // The settings file as text; nullopt while it does not exist.
    std::optional<std::string> readConfig() const;
    void writeConfig(const std::string& content) const;
    // An integer as the program reads it (sections and keys without regard to case).
    int readConfigInteger(const std::string& section, const std::string& key, int fallback) const;

    // Starts the program in the background; it is ended by the destructor at the latest.
    pid_t start(const std::vector<std::string>& arguments = {});
    // Runs another start to its end; its exit code, or nullopt when it did not end in time.
    std::optional<int> runToEnd(const std::vector<std::string>& arguments,
                                std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Whether the process ended within the limit (it is reaped then).
    // The same, keeping its standard output and error apart.
    std::optional<CommandResult> runCommand(
        const std::vector<std::string>& arguments,
        std::chrono::milliseconds limit = std::chrono::seconds(15));
    bool waitForExit(pid_t pid, std::chrono::milliseconds limit = std::chrono::seconds(10));
    // The same, with how it ended: its exit code, or 128 + the signal that ended it.
    std::optional<int> waitForExitCode(pid_t pid,
                                       std::chrono::milliseconds limit = std::chrono::seconds(10));
    bool isRunning(pid_t pid);
    // Every live process of the program in the app folder: a copy started again by the
    // program itself is no child of the harness. The destructor ends them all.
    std::vector<ProgramProcess> programProcesses() const;

    // A window by its exact title, anywhere in the tree; nullopt when there is none.
    std::optional<unsigned long> findWindow(const std::string& title, bool onlyVisible) const;
    bool isWindowVisible(const std::string& title) const;
    // Minimised: the window manager has set WM_STATE to IconicState.
    bool isWindowIconic(const std::string& title) const;
    std::optional<WindowGeometry> geometry(unsigned long window) const;
    // The work area the window manager announces (_NET_WORKAREA of the first desktop).
    std::optional<WindowGeometry> workArea() const;
    // A window manager's close request (WM_DELETE_WINDOW) sent to the window.
    void requestClose(unsigned long window) const;
    // Close requests to the shown window titled `title` until it hides, repeated only while it
    // is still shown well after the last one (a loaded server may miss one; a request reaching
    // the hidden window would end the program). False when it never hides.
    bool closeUntilHidden(unsigned long window, const std::string& title) const;

    // Runs a tool (absolute path) to its end with this harness's display and buses; its
    // output.
    std::string run(const std::vector<std::string>& command) const { return capture(command); }
    // xdotool, with this harness's display.
    void xdotool(const std::vector<std::string>& arguments) const;
    void pressKeys(const std::string& keys) const { xdotool({"key", keys}); }
    void click(int x, int y, int button = 1) const;

    // An X tray host (trayer) on the display, as a panel started while the program runs;
    // returns once it owns the tray selection. Throws std::runtime_error when it does not.
    pid_t startTrayHost();
    // Ends it, as a panel that quits.
    void stopTrayHost(pid_t host);

    // The accessibility bus on the private session bus, and the program's windows published
    // on it from its next start, as a screen reader finds them. Throws std::runtime_error
    // when it does not come up.
    void startAccessibilityBus();

    // Whether another client may grab the key now (X reports BadAccess when it is taken).
    bool canGrabKey(std::uint32_t keysym, unsigned modifiers) const;

    // The non-empty lines of a settings file, without their line ends.
    static std::vector<std::string> lines(const std::string& text);

    // Polls until the condition holds or the limit passes; the program runs in real time.
    static bool waitUntil(const std::function<bool()>& condition,
                          std::chrono::milliseconds limit = std::chrono::seconds(10));

    // The program's own output, for failure messages.
    std::string programLog() const;

private:
    static constexpr const char* kWaylandName = "kelvaro-wayland";
    // The last lines of a log, for a failure's message.
    static std::string logTail(const std::string& path);

    // Without `errPath`, standard error goes to the log as well.
    pid_t spawn(const std::vector<std::string>& arguments, const std::string& logPath,
                const std::string& errPath = {}) const;
    void startDesktop(Desktop desktop);
    void stopAll();
    void startDisplay(bool withTray, const std::string& size = "1024x768x24");
    void startMutter();
    // mutter or gnome-shell: both tell their X display in the log and write an X authority
    // file for XWayland's clients.
    void startMutterFamily(const std::vector<std::string>& command, const std::string& log);
    void startGnomeShell(bool withTray);
    void startKwin();
    void startXfce();
    void waitForSessionName(const std::string& name, const std::string& log);
    void stop(pid_t pid);
    void stopStrayCopies() const;
    std::string capture(const std::vector<std::string>& arguments) const;

    Sandbox sandbox_{"e2e", Buses::Private};
    std::string folder_ = sandbox_.root();
    std::string appFolder_ = sandbox_.app();
    std::string display_;
    std::optional<pid_t> compositor_;  // its XWayland is ended with it
    std::vector<pid_t> children_;
};

}  // namespace kelvaro::test
