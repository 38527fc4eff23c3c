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

extern char** environ;

namespace kelvaro::test {

namespace fs = std::filesystem;

namespace {

void copyProgram(const std::string& programPath, const std::string& appFolder) {
    fs::copy_file(programPath, appFolder + "/kelvaro");
    const fs::path sound = fs::path(programPath).parent_path() / "Sound";
    if (fs::exists(sound)) fs::copy(sound, appFolder + "/Sound", fs::copy_options::recursive);
}

// An X connection of the test's own, closed when it goes out of scope.
class XConnection {
public:
    explicit XConnection(const std::string& display)
        : connection_(xcb_connect(display.c_str(), nullptr)) {
        if (xcb_connection_has_error(connection_)) {
            xcb_disconnect(connection_);
            throw std::runtime_error("cannot open display " + display);
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~XConnection() { xcb_disconnect(connection_); }
    xcb_connection_t* get() const { return connection_; }
    xcb_window_t root() const { return root_; }

    xcb_atom_t atom(const char* name) const {
        auto* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }
    bool selectionOwned(const char* name) const {
        auto* reply = xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, atom(name)), nullptr);
        const bool owned = reply && reply->owner != XCB_NONE;
        std::free(reply);
        return owned;
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
};

}  // namespace

E2eHarness::E2eHarness(const std::string& programPath) {
    copyProgram(programPath, appFolder_);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SESSION_MANAGER");  // no session manager of the machine's either
    requireConfinedTo(folder_);
    startDisplay();
}

E2eHarness::~E2eHarness() {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) stop(*it);
}

// Xvfb picks a free display itself and tells its number through -displayfd.
void E2eHarness::startDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    children_.push_back(spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen",
                               "0", "1024x768x24", "-nolisten", "tcp"},
                              folder_ + "/xvfb.log"));
    ::close(fds[1]);
    std::string number;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);

    children_.push_back(
        spawn({"/usr/bin/trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request",
               "--height", "24", "--transparent", "false"},
              folder_ + "/trayer.log"));
    const XConnection x(display_);
    if (!waitUntil([&] { return x.selectionOwned("_NET_SYSTEM_TRAY_S0"); }))
        throw std::runtime_error("the tray host did not start");
}

pid_t E2eHarness::spawn(const std::vector<std::string>& arguments,
                        const std::string& logPath) const {
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + arguments[0]);
    return pid;
}

void E2eHarness::stop(pid_t pid) {
    if (!isRunning(pid)) return;
    ::kill(pid, SIGTERM);
    if (waitForExit(pid, std::chrono::seconds(3))) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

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

int E2eHarness::readConfigInteger(const std::string& section, const std::string& key,
                                  int fallback) const {
    PosixFileSystem files;
    return ConfigFile(files, configPath()).readInteger(section, key, fallback);
}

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
    const bool ended = waitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, limit);
    if (!ended) return std::nullopt;
    std::erase(children_, pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool E2eHarness::waitForExit(pid_t pid, std::chrono::milliseconds limit) {
    const bool ended = waitUntil([&] { return ::waitpid(pid, nullptr, WNOHANG) == pid; }, limit);
    if (ended) std::erase(children_, pid);
    return ended;
}

bool E2eHarness::isRunning(pid_t pid) {
    return ::waitpid(pid, nullptr, WNOHANG) == 0;
}

// Walks the whole window tree: a window docked in the tray is a grandchild of the tray's.
std::optional<unsigned long> E2eHarness::findWindow(const std::string& title,
                                                    bool onlyVisible) const {
    const XConnection x(display_);
    const xcb_atom_t netName = x.atom("_NET_WM_NAME");
    const xcb_atom_t utf8 = x.atom("UTF8_STRING");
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
    std::vector<xcb_window_t> pending{x.root()};
    while (!pending.empty()) {
        const xcb_window_t window = pending.back();
        pending.pop_back();
        if (nameOf(window) == title && (!onlyVisible || viewable(window))) return window;
        auto* tree = xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), window), nullptr);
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

std::optional<WindowGeometry> E2eHarness::geometry(unsigned long window) const {
    const XConnection x(display_);
    auto* reply = xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), window), nullptr);
    if (!reply) return std::nullopt;
    auto* place = xcb_translate_coordinates_reply(
        x.get(), xcb_translate_coordinates(x.get(), window, x.root(), 0, 0), nullptr);
    WindowGeometry g{place ? place->dst_x : reply->x, place ? place->dst_y : reply->y, reply->width,
                     reply->height};
    std::free(place);
    std::free(reply);
    return g;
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
    xcb_send_event(x.get(), 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(x.get());
}

void E2eHarness::xdotool(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command{"/usr/bin/xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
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
    if (keycode == 0) throw std::runtime_error("no key for the symbol");
    xcb_generic_error_t* error =
        xcb_request_check(x.get(), xcb_grab_key_checked(x.get(), 0, x.root(), modifiers, keycode,
                                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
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
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) result.push_back(line);
    }
    return result;
}

bool E2eHarness::waitUntil(const std::function<bool()>& condition,
                           std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return true;
}

std::string E2eHarness::programLog() const {
    std::ifstream in(folder_ + "/program.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace kelvaro::test
