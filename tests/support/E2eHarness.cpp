/*
 * Drives the program under test and its helper processes for end-to-end tests. spawn starts every
 * process with posix_spawn and the current environment. start and runCommand record pids in
 * children_ so stop and stopAll can end whatever a test leaves running, and the wait helpers reap
 * through waitpid and drop the pid again. Every wait polls through waitUntil. Window queries open
 * a fresh XConnection to display_ per call and read X properties with xcb, while input goes
 * through xdotool.
 */
#include "support/E2eHarness.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "core/config/ConfigFile.h"
#include "platform/linux/system/PosixFileSystem.h"
#include "support/XConnection.h"

// Passed to posix_spawn so children see the variables the harness has set, such as DISPLAY.
extern char** environ;

namespace kelvaro::test {

namespace fs = std::filesystem;

// stdin reads /dev/null, stdout appends to logPath, and stderr either joins stdout or, given
// errPath, truncates that file. posix_spawn does no PATH search, so arguments[0] must be a full
// path. argv points into arguments, which outlives the call.
pid_t E2eHarness::spawn(const std::vector<std::string>& arguments, const std::string& logPath,
                        const std::string& errPath) const {
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    if (errPath.empty())
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawn returns the error number instead of setting errno, and the file actions are
    // freed before any throw.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + arguments[0]);
    return pid;
}

// Acts only on a child of this process that has not ended yet. isRunning is false for other
// processes and for ended but unreaped children, whose status stays for waitForExitCode. After
// SIGTERM it allows 3 s, during which waitForExit also reaps and forgets the pid, then SIGKILL and
// a blocking wait.
void E2eHarness::stop(pid_t pid) {
    if (!isRunning(pid)) return;
    ::kill(pid, SIGTERM);
    if (waitForExit(pid, std::chrono::seconds(3))) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// Removes the file first because spawn opens stdout for appending. stdout and stderr both land in
// it. It blocks until the process ends, with no limit, ignores the exit status and never adds the
// pid to children_.
std::string E2eHarness::capture(const std::vector<std::string>& arguments) const {
    const std::string out = folder_ + "/capture.txt";
    fs::remove(out);
    const pid_t pid = spawn(arguments, out);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An absent file gives nullopt, distinct from an empty one.
std::optional<std::string> E2eHarness::readConfig() const {
    if (!fs::exists(configPath())) return std::nullopt;
    std::ifstream in(configPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void E2eHarness::writeConfig(const std::string& content) const {
    std::ofstream out(configPath(), std::ios::binary | std::ios::trunc);
    out << content;
}

// Reads through the core ConfigFile reader over a PosixFileSystem; fallback is passed to
// readInteger unchanged.
int E2eHarness::readConfigInteger(const std::string& section, const std::string& key,
                                  int fallback) const {
    PosixFileSystem files;
    return ConfigFile(files, configPath()).readInteger(section, key, fallback);
}

// Runs the copy in appFolder_ with the given arguments. Its output appends to program.log, so
// several starts accumulate there, and the pid joins children_ for stopAll.
pid_t E2eHarness::start(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{appFolder_ + "/kelvaro"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const pid_t pid = spawn(command, folder_ + "/program.log");
    children_.push_back(pid);
    return pid;
}

std::optional<int> E2eHarness::runToEnd(const std::vector<std::string>& arguments,
                                        std::chrono::milliseconds limit) {
    const pid_t pid = start(arguments);
    int status = 0;
    // A timeout returns nullopt and leaves the pid in children_, so stopAll still ends it.
    const bool ended = waitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, limit);
    if (!ended) return std::nullopt;
    std::erase(children_, pid);
    // Exit status, or 128 plus the signal number: an end by SIGTERM (15) gives 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::optional<CommandResult> E2eHarness::runCommand(const std::vector<std::string>& arguments,
                                                   std::chrono::milliseconds limit) {
    const std::string out = folder_ + "/command.out";
    const std::string err = folder_ + "/command.err";
    // Only out is removed: spawn appends to the stdout file but truncates errPath itself.
    fs::remove(out);
    std::vector<std::string> command{appFolder_ + "/kelvaro"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const pid_t pid = spawn(command, out, err);
    children_.push_back(pid);
    int status = 0;
    if (!waitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, limit))
        return std::nullopt;
    std::erase(children_, pid);
    const auto text = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    };
    return CommandResult{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                         text(out), text(err)};
}

// Reaps the child, discarding its status, and forgets the pid only when it ended in time.
bool E2eHarness::waitForExit(pid_t pid, std::chrono::milliseconds limit) {
    const bool ended = waitUntil([&] { return ::waitpid(pid, nullptr, WNOHANG) == pid; }, limit);
    if (ended) std::erase(children_, pid);
    return ended;
}

std::optional<int> E2eHarness::waitForExitCode(pid_t pid, std::chrono::milliseconds limit) {
    int status = 0;
    if (!waitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, limit))
        return std::nullopt;
    std::erase(children_, pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Looks without reaping: the exit status stays for waitForExitCode.
bool E2eHarness::isRunning(pid_t pid) {
    siginfo_t info{};
    // With WNOHANG, si_pid stays 0 while the child has not ended, and WNOWAIT leaves an ended
    // child unreaped. A pid that is not this process's child makes waitid fail, so it counts as
    // not running.
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

// A zombie has no executable link, so only live processes are found.
std::vector<ProgramProcess> E2eHarness::programProcesses() const {
    const fs::path program = fs::path(appFolder_) / "kelvaro";
    std::vector<ProgramProcess> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::error_code error;
        // Only an exe link equal to this exact copy counts, so copies run from other folders are
        // ignored. Entries whose link cannot be read give an error and an empty path and are
        // skipped.
        if (fs::read_symlink(entry.path() / "exe", error) != program) continue;
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        ProgramProcess process{static_cast<pid_t>(std::stol(entry.path().filename().string())), {}};
        std::string word;
        // cmdline is NUL-separated; the first word, the program path, is dropped so arguments
        // holds only what followed it.
        for (bool first = true; std::getline(in, word, '\0'); first = false)
            if (!first) process.arguments.push_back(word);
        found.push_back(std::move(process));
    }
    return found;
}

// Sends SIGTERM to each copy, allows up to 3 s for all to vanish, then SIGKILLs those left.
// Nothing is reaped here, yet ended children still leave the list.
void E2eHarness::stopStrayCopies() const {
    for (const ProgramProcess& process : programProcesses()) ::kill(process.pid, SIGTERM);
    if (waitUntil([&] { return programProcesses().empty(); }, std::chrono::seconds(3))) return;
    for (const ProgramProcess& process : programProcesses()) ::kill(process.pid, SIGKILL);
}

// Walks the whole window tree: a window docked in the tray is a grandchild of the tray's.
std::optional<unsigned long> E2eHarness::findWindow(const std::string& title,
                                                    bool onlyVisible) const {
    const XConnection x(display_);
    const xcb_atom_t netName = x.atom("_NET_WM_NAME");
    const xcb_atom_t utf8 = x.atom("UTF8_STRING");
    // Tries _NET_WM_NAME as UTF8_STRING, then WM_NAME as STRING, and returns the first non-empty
    // value. The length asks for 256 four-byte units, so names past 1024 bytes are cut.
    auto nameOf = [&](xcb_window_t window) {
        for (auto [property, type] :
             {std::pair{netName, utf8},
              std::pair{xcb_atom_t{XCB_ATOM_WM_NAME}, xcb_atom_t{XCB_ATOM_STRING}}}) {
            auto* reply = xcb_get_property_reply(
                x.get(), xcb_get_property(x.get(), 0, window, property, type, 0, 256), nullptr);
            std::string name;
            if (reply && reply->value_len > 0)
                name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                            xcb_get_property_value_length(reply));
            std::free(reply);
            if (!name.empty()) return name;
        }
        return std::string();
    };
    auto viewable = [&](xcb_window_t window) {
        auto* reply = xcb_get_window_attributes_reply(
            x.get(), xcb_get_window_attributes(x.get(), window), nullptr);
        const bool shown = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return shown;
    };
    // Depth-first with an explicit stack, starting at the root. The first window whose name
    // matches, and that is viewable if asked, wins.
    std::vector<xcb_window_t> pending{x.root()};
    while (!pending.empty()) {
        const xcb_window_t window = pending.back();
        pending.pop_back();
        if (nameOf(window) == title && (!onlyVisible || viewable(window))) return window;
        auto* tree = xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), window), nullptr);
        // A window destroyed since it was listed gives no tree and is skipped.
        if (!tree) continue;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        pending.insert(pending.end(), children, children + xcb_query_tree_children_length(tree));
        std::free(tree);
    }
    return std::nullopt;
}

bool E2eHarness::isWindowVisible(const std::string& title) const {
    return findWindow(title, true).has_value();
}

bool E2eHarness::isWindowIconic(const std::string& title) const {
    const auto window = findWindow(title, false);
    if (!window) return false;
    const XConnection x(display_);
    const xcb_atom_t wmState = x.atom("WM_STATE");
    auto* reply = xcb_get_property_reply(
        x.get(), xcb_get_property(x.get(), 0, *window, wmState, wmState, 0, 2), nullptr);
    constexpr std::uint32_t kIconicState = 3;
    // The first 32-bit value of WM_STATE is the state, read only when at least 4 bytes came back.
    const bool iconic = reply && xcb_get_property_value_length(reply) >= 4 &&
                        *static_cast<const std::uint32_t*>(xcb_get_property_value(reply)) ==
                            kIconicState;
    std::free(reply);
    return iconic;
}

std::optional<WindowGeometry> E2eHarness::geometry(unsigned long window) const {
    const XConnection x(display_);
    auto* reply = xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), window), nullptr);
    if (!reply) return std::nullopt;
    auto* place = xcb_translate_coordinates_reply(
        x.get(), xcb_translate_coordinates(x.get(), window, x.root(), 0, 0), nullptr);
    // get_geometry gives x and y relative to the parent, so the origin is translated to root
    // coordinates. If translation fails, the parent-relative values are kept.
    WindowGeometry g{place ? place->dst_x : reply->x, place ? place->dst_y : reply->y, reply->width,
                     reply->height};
    std::free(place);
    std::free(reply);
    return g;
}

std::optional<WindowGeometry> E2eHarness::workArea() const {
    const XConnection x(display_);
    auto* reply = xcb_get_property_reply(
        x.get(),
        xcb_get_property(x.get(), 0, x.root(), x.atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<WindowGeometry> area;
    // _NET_WORKAREA holds x, y, width and height per desktop. Only four cardinals are requested,
    // so this is the first desktop's area, and fewer than 16 bytes gives nullopt.
    if (reply && xcb_get_property_value_length(reply) >= 16) {
        const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        area = WindowGeometry{static_cast<int>(value[0]), static_cast<int>(value[1]),
                              static_cast<int>(value[2]), static_cast<int>(value[3])};
    }
    std::free(reply);
    return area;
}

void E2eHarness::requestClose(unsigned long window) const {
    const XConnection x(display_);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = x.atom("WM_PROTOCOLS");
    event.data.data32[0] = x.atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // An empty event mask delivers the message to the client that created the window, as a window
    // manager's close request does.
    xcb_send_event(x.get(), 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(x.get());
}

bool E2eHarness::closeUntilHidden(unsigned long window, const std::string& title) const {
    using namespace std::chrono_literals;
    // Each outer round resends the close while the window still shows, then waits up to 3 s for it
    // to hide. The outer wait uses waitUntil's default limit.
    return waitUntil([&] {
        if (isWindowVisible(title)) requestClose(window);
        return waitUntil([&] { return !isWindowVisible(title); }, 3s);
    });
}

void E2eHarness::xdotool(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command{"/usr/bin/xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // Runs through capture, so it blocks until xdotool ends and its output is dropped.
    capture(command);
}

void E2eHarness::click(int x, int y, int button) const {
    xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", std::to_string(button)});
}

bool E2eHarness::canGrabKey(std::uint32_t keysym, unsigned modifiers) const {
    const XConnection x(display_);
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(x.get());
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
    const xcb_keycode_t keycode = codes ? codes[0] : 0;
    std::free(codes);
    xcb_key_symbols_free(symbols);
    // Only the first keycode for the keysym is tried, and a keysym with none throws.
    if (keycode == 0) throw std::runtime_error("no key for the symbol");
    xcb_generic_error_t* error =
        xcb_request_check(x.get(), xcb_grab_key_checked(x.get(), 0, x.root(), modifiers, keycode,
                                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    // A checked grab on the root fails when another client holds that key and those modifiers. A
    // granted grab is released at once so the test leaves none behind.
    const bool granted = error == nullptr;
    std::free(error);
    if (granted) xcb_ungrab_key(x.get(), keycode, x.root(), modifiers);
    xcb_flush(x.get());
    return granted;
}

std::vector<std::string> E2eHarness::lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // A trailing CR is dropped and empty lines are skipped, so "a\r\n\nb" gives {"a", "b"}.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) result.push_back(line);
    }
    return result;
}

bool E2eHarness::waitUntil(const std::function<bool()>& condition,
                           std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition runs before any deadline check, so even a zero limit tests it once. Between
    // tries it sleeps 25 ms, so a 100 ms limit allows about five tries.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return true;
}

std::string E2eHarness::logTail(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    constexpr std::size_t kShown = 2000;
    // A 5000-byte log gives "..." followed by its last 2000 bytes.
    return all.size() > kShown ? "..." + all.substr(all.size() - kShown) : all;
}

std::string E2eHarness::programLog() const {
    // Holds the output of every start and runToEnd of this harness, since each appends.
    std::ifstream in(folder_ + "/program.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace kelvaro::test
