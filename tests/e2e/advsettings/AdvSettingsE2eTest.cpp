// Start with the session and the remembered window place, as a user meets them.
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/E2eHarness.h"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kTitle = "Kelvaro Ver 2.0";
// The tray icon's _NET_WM_NAME, which differs from the window title by the space before the
// version.
const std::string kTrayIconTitle = "Kelvaro Ver2.0";
const std::string kQuestionTitle = "程序发生了一个请求";
const std::string kSettingsTitle = "高级设置";
const std::string kNoticeTitle = "热键无法使用";
const std::string kCaveatTitle = "热键提醒";
constexpr xcb_keysym_t kA = 0x61;
constexpr xcb_keysym_t kB = 0x62;
// Mod1 is the modifier the tests' comments call Alt; the combination needs both bits held with the
// key.
constexpr std::uint16_t kCtrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

// A file that cannot be opened gives an empty string, which the tests read as "not written yet".
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// /proc/<pid>/cmdline separates arguments with NUL bytes; the trailing NUL ends the last getline
// without adding an empty element, and a process that has gone gives an empty vector.
std::vector<std::string> commandLineOf(pid_t pid) {
    std::vector<std::string> arguments;
    std::istringstream in(readFile("/proc/" + std::to_string(pid) + "/cmdline"));
    for (std::string argument; std::getline(in, argument, '\0');) arguments.push_back(argument);
    return arguments;
}

// _NET_WM_NAME, which Qt sets on every window (the tray icon has no WM_NAME).
std::string windowName(xcb_connection_t* x, xcb_window_t window) {
    // Interned with only_if_exists set, so no atom is created on the server; a failed reply yields
    // an empty name.
    static constexpr char kAtom[] = "_NET_WM_NAME";
    auto* atom = xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, sizeof kAtom - 1, kAtom), nullptr);
    if (!atom) return "";
    // The length argument counts 32-bit units, so at most 1024 bytes of the name are read; the
    // atom reply is freed before the check below so both outcomes release it.
    auto* reply = xcb_get_property_reply(
        x, xcb_get_property(x, 0, window, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
    std::free(atom);
    if (!reply) return "";
    std::string name(static_cast<const char*>(xcb_get_property_value(reply)),
                     xcb_get_property_value_length(reply));
    std::free(reply);
    return name;
}

bool isViewable(xcb_connection_t* x, xcb_window_t window) {
    auto* reply = xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, window), nullptr);
    // A failed reply counts as not viewable.
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

// A viewable window of that name somewhere below another client's window: an icon that the
// tray host has taken in.
bool isDockedBelow(xcb_connection_t* x, xcb_window_t parent, const std::string& name, int depth) {
    auto* tree = xcb_query_tree_reply(x, xcb_query_tree(x, parent), nullptr);
    if (!tree) return false;
    bool found = false;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
        // Depth counts levels below the starting window: the root's own children are checked at
        // depth 0 and never match, so a hit must sit inside some top-level window, e.g. root →
        // tray host (depth 0) → icon (depth 1). The loop stops at the first hit.
        found = (depth > 0 && windowName(x, children[i]) == name && isViewable(x, children[i])) ||
                isDockedBelow(x, children[i], name, depth + 1);
    }
    std::free(tree);
    return found;
}

bool trayIconDocked(const std::string& display, const std::string& name) {
    // Each call opens and closes its own connection to the given display, so polling it leaves
    // nothing behind.
    xcb_connection_t* x = xcb_connect(display.c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const bool docked = !xcb_connection_has_error(x) && isDockedBelow(x, root, name, 0);
    xcb_disconnect(x);
    return docked;
}

// Another program holding a key combination on the root window.
class KeyHolder {
public:
    // Opens a connection of its own; the grab lasts as long as that connection, and the
    // destructor's disconnect lets the combination go, since the X server drops a client's grabs
    // when it disconnects.
    KeyHolder(const std::string& display, xcb_keysym_t keysym, std::uint16_t modifiers)
        : x_(xcb_connect(display.c_str(), nullptr)), modifiers_(modifiers) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(x_);
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
        // Only the first keycode bound to the keysym is grabbed; when none is found the code stays
        // 0.
        code_ = codes ? codes[0] : 0;
        std::free(codes);
        xcb_key_symbols_free(symbols);
        // True only when the checked grab comes back without an error; if another client already
        // grabs the same key and modifiers the request fails and held_ stays false.
        held_ =
            !xcb_request_check(x_, xcb_grab_key_checked(x_, 1, root_, modifiers_, code_,
                                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    ~KeyHolder() { xcb_disconnect(x_); }
    bool held() const { return held_; }

private:
    xcb_connection_t* x_;
    xcb_window_t root_ = 0;
    xcb_keycode_t code_ = 0;
    std::uint16_t modifiers_;
    bool held_ = false;
};

class AdvSettingsE2eTest : public ::testing::Test {
protected:
    std::string entryPath() const { return harness.folder() + "/config/autostart/VeskSD.desktop"; }
    std::string placementPath() const { return harness.folder() + "/config/kelvaro/placement.ini"; }
    // Polls by title until the window shows or the limit passes, 10 seconds unless a limit is
    // given.
    bool waitVisible(const std::string& title, std::chrono::milliseconds limit = 10s) {
        return E2eHarness::waitUntil([&] { return harness.isWindowVisible(title); }, limit);
    }
    // The ASSERT inside this helper only leaves the helper, so the calling test keeps running
    // after a failed exit wait.
    void quit(pid_t pid) {
        ::kill(pid, SIGTERM);
        ASSERT_TRUE(harness.waitForExit(pid)) << harness.programLog();
    }
    // Opens the advanced settings from the main window's button, presses a combination in
    // the hot-key box, runs `beforeConfirm` and confirms. Places are the windows' fixed
    // layouts.
    void chooseHotKey(const std::string& keys, const std::function<void()>& beforeConfirm = {}) {
        // A failing ASSERT here returns from chooseHotKey alone; the test goes on and its later
        // checks fail instead.
        const auto main = mainWindowPlace();
        ASSERT_TRUE(main);
        harness.click(main->x + 545, main->y + 341);  // "进入高级设置..."
        ASSERT_TRUE(waitVisible(kSettingsTitle)) << harness.programLog();
        const auto dialog = harness.geometry(*harness.findWindow(kSettingsTitle, true));
        harness.click(dialog->x + 246, dialog->y + 134);  // HotKeyEdit
        harness.pressKeys(keys);
        // Runs after the keys are in the box but before the confirm click, so a test can change
        // the desktop between choosing and confirming.
        if (beforeConfirm) beforeConfirm();
        harness.click(dialog->x + 248, dialog->y + 171);  // "确定"
    }
    // "是", the question's default button, by its key.
    bool answerYes(const std::string& title) {
        const auto question = harness.findWindow(title, true);
        if (!question) return false;
        // Focus waits (--sync) until the question has it, so Return reaches that box and no other
        // window.
        harness.xdotool({"windowfocus", "--sync", std::to_string(*question)});
        harness.pressKeys("Return");
        // True once the question is gone within the harness's default wait; false at once when no
        // visible question was found.
        return E2eHarness::waitUntil([&] { return !harness.isWindowVisible(title); });
    }
    // Asks the message box to close until it goes: a request before it is ready is lost.
    bool closeBox(const std::string& title) {
        return E2eHarness::waitUntil([&] {
            if (const auto box = harness.findWindow(title, true)) harness.requestClose(*box);
            return !harness.isWindowVisible(title);
        });
    }
    std::optional<WindowGeometry> mainWindowPlace() {
        const auto window = harness.findWindow(kTitle, true);
        // Empty when no visible main window is found, so callers check it before use.
        return window ? harness.geometry(*window) : std::nullopt;
    }

    E2eHarness harness{KELVARO_PROGRAM};
};

TEST_F(AdvSettingsE2eTest, FirstStartAsksThenTheSessionStartsItHiddenInTheTray) {
    const pid_t pid = harness.start();
    // Waits until the settings file exists at all, so the question's delay below is timed from its
    // creation.
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.readConfig().has_value(); }));
    const auto created = Clock::now();
    EXPECT_EQ(*harness.readConfig(), "[System]\nDataFileCreate=Success!\n");

    ASSERT_TRUE(waitVisible(kQuestionTitle)) << harness.programLog();
    const auto delay = Clock::now() - created;
    // The question must come between 0.7 and 3 seconds after the file appeared.
    EXPECT_GE(delay, 700ms);
    EXPECT_LE(delay, 3s);
    // Default 1 makes a missing key fail: by the time the question shows, PleaseAR must already be
    // written as 0.
    EXPECT_EQ(harness.readConfigInteger("System", "PleaseAR", 1), 0);

    // "是" is the default button.
    const auto question = harness.findWindow(kQuestionTitle, true);
    harness.xdotool({"windowfocus", "--sync", std::to_string(*question)});
    harness.pressKeys("Return");
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return !readFile(entryPath()).empty(); }));
    // The autostart entry must run the binary in the app folder with /autorun, which the second
    // half of this test shows starts it in the tray.
    EXPECT_NE(readFile(entryPath()).find("\nExec=" + harness.appFolder() + "/kelvaro /autorun\n"),
              std::string::npos)
        << readFile(entryPath());
    EXPECT_TRUE(E2eHarness::waitUntil(
        [&] { return harness.readConfigInteger("System", "AutoRun", 0) == 1; }));
    quit(pid);

    // The desktop's own launcher starts the entry.
    const std::string command =
        std::string("/usr/bin/python3 " START_ENTRY_SCRIPT " '") + entryPath() + "'";
    // The launcher script writes the started pid on its stdout, which fscanf reads below.
    FILE* launcher = ::popen(command.c_str(), "r");
    ASSERT_TRUE(launcher);
    pid_t started = 0;
    ASSERT_EQ(std::fscanf(launcher, "%d", &started), 1);
    // Read once the launcher's fork has become the program.
    const std::vector<std::string> expected{harness.appFolder() + "/kelvaro", "/autorun"};
    // Until the fork execs, its command line is still the launcher's, so this polls until it reads
    // exactly the binary and /autorun.
    EXPECT_TRUE(E2eHarness::waitUntil([&] { return commandLineOf(started) == expected; }))
        << commandLineOf(started).size();
    EXPECT_TRUE(E2eHarness::waitUntil([&] {
        return trayIconDocked(harness.display(), kTrayIconTitle);
    })) << harness.programLog();
    // Started by the session, the program stays in the tray: the main window must not show within
    // a second.
    EXPECT_FALSE(waitVisible(kTitle, 1s));
    EXPECT_FALSE(harness.isWindowVisible(kQuestionTitle));  // asked once, never again
    ::kill(started, SIGTERM);
    // pclose gives the launcher's exit status, which must be 0.
    EXPECT_EQ(::pclose(launcher), 0);
}

TEST_F(AdvSettingsE2eTest, AMovedWindowOpensAtTheSamePlaceNextTime) {
    harness.writeConfig("[System]\nPleaseAR=0\n");
    pid_t pid = harness.start();
    ASSERT_TRUE(waitVisible(kTitle)) << harness.programLog();
    // With no stored place the window opens at x 0.
    EXPECT_EQ(mainWindowPlace()->x, 0);  // no stored place yet: the top-left corner
    harness.xdotool(
        {"windowmove", std::to_string(*harness.findWindow(kTitle, true)), "230", "140"});
    // Waits until the reported geometry shows the move, so the program knows the new place before
    // it is told to quit.
    ASSERT_TRUE(E2eHarness::waitUntil([&] {
        const auto place = mainWindowPlace();
        return place && place->x == 230 && place->y == 140;
    }));
    quit(pid);
    const std::string stored = readFile(placementPath());
    // Written on exit as typed int entries, e.g. Form1.Left=int:230 and Form1.Top=int:140.
    EXPECT_NE(stored.find("Form1.Left=int:230\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("Form1.Top=int:140\n"), std::string::npos) << stored;

    pid = harness.start();
    ASSERT_TRUE(waitVisible(kTitle)) << harness.programLog();
    const auto place = mainWindowPlace();
    ASSERT_TRUE(place);
    EXPECT_EQ(place->x, 230);
    EXPECT_EQ(place->y, 140);
    quit(pid);
}

TEST_F(AdvSettingsE2eTest, AnOwnHotKeyWorksAtOnceAndATakenOneIsTold) {
    harness.writeConfig("[System]\nPleaseAR=0\n");
    const pid_t pid = harness.start();
    ASSERT_TRUE(waitVisible(kTitle)) << harness.programLog();
    {
        // Another program takes the combination between its choice and the confirmation.
        std::optional<KeyHolder> other;
        // The combination is free while it is typed and taken only just before confirming, so the
        // program meets the clash when it registers the key.
        chooseHotKey("ctrl+alt+b", [&] { other.emplace(harness.display(), kB, kCtrlAlt); });
        // Without this grab there would be no taken key to test.
        ASSERT_TRUE(other->held());
        ASSERT_TRUE(waitVisible(kNoticeTitle)) << harness.programLog();
        // Asked again until it goes: a request that comes before the box is ready is lost.
        EXPECT_TRUE(E2eHarness::waitUntil([&] {
            if (const auto notice = harness.findWindow(kNoticeTitle, true)) {
                harness.requestClose(*notice);
            }
            return !harness.isWindowVisible(kNoticeTitle);
        }));
        EXPECT_TRUE(
            E2eHarness::waitUntil([&] { return !harness.isWindowVisible(kSettingsTitle); }));
        // Even when taken, the choice is stored: HotKey 2 and the value the program gives
        // ctrl+alt+b.
        EXPECT_EQ(harness.readConfigInteger("System", "HotKey", 0), 2);
        EXPECT_EQ(harness.readConfigInteger("System", "HotKeyValue", 0), 49218);
    }

    // The block above destroyed other, closing its connection and freeing ctrl+alt+b before this
    // second choice.
    chooseHotKey("ctrl+alt+a");
    EXPECT_TRUE(E2eHarness::waitUntil([&] { return !harness.isWindowVisible(kSettingsTitle); }));
    EXPECT_FALSE(harness.isWindowVisible(kNoticeTitle));
    EXPECT_EQ(harness.readConfigInteger("System", "HotKeyValue", 0), 49217);
    // canGrabKey false means some client, the program here, already holds the combination.
    EXPECT_FALSE(harness.canGrabKey(kA, kCtrlAlt));           // ours now, at once
    EXPECT_TRUE(harness.canGrabKey(0xffbe, XCB_MOD_MASK_1));  // Alt+F1 let go

    const auto main = mainWindowPlace();
    // The close button sits 15 pixels left of the right edge and 13 pixels down.
    harness.click(main->x + main->width - 15, main->y + 13);  // close: hides to the tray
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return !harness.isWindowVisible(kTitle); }));
    // With the window hidden, the hot key alone must bring it back.
    harness.pressKeys("ctrl+alt+a");
    EXPECT_TRUE(waitVisible(kTitle)) << harness.programLog();
    quit(pid);
}

// The X keymap, not a guess from the symbol: Shift+1 types "!" and is stored as Shift and "1";
// Super never reaches the stored value.
TEST_F(AdvSettingsE2eTest, TheRealKeymapNamesShiftedKeysAndSuperIsRefused) {
    // Starts with the same stored value the previous test gets for ctrl+alt+a, so a refused choice
    // can be seen to leave it in place.
    harness.writeConfig("[System]\nPleaseAR=0\nHotKey=2\nHotKeyValue=49217\n");
    const pid_t pid = harness.start();
    ASSERT_TRUE(waitVisible(kTitle)) << harness.programLog();
    chooseHotKey("super+b");
    EXPECT_TRUE(E2eHarness::waitUntil([&] { return !harness.isWindowVisible(kSettingsTitle); }));
    // Super+b is refused: the stored value and the held ctrl+alt+a stay as they were, and a plain
    // b remains free to grab.
    EXPECT_EQ(harness.readConfigInteger("System", "HotKeyValue", 0), 49217);
    EXPECT_FALSE(harness.canGrabKey(kA, kCtrlAlt));
    EXPECT_TRUE(harness.canGrabKey(kB, 0));

    // A key without Ctrl or Alt is asked about first; "是" keeps it.
    chooseHotKey("shift+1");
    ASSERT_TRUE(waitVisible(kCaveatTitle)) << harness.programLog();
    // While the question is open nothing new is stored.
    EXPECT_EQ(harness.readConfigInteger("System", "HotKeyValue", 0), 49217);
    EXPECT_TRUE(answerYes(kCaveatTitle));
    EXPECT_TRUE(E2eHarness::waitUntil([&] { return !harness.isWindowVisible(kSettingsTitle); }));
    EXPECT_EQ(harness.readConfigInteger("System", "HotKeyValue", 0), 8241);
    // After "是" the program holds Shift with the key 1, not the "!" that combination types.
    EXPECT_FALSE(harness.canGrabKey('1', XCB_MOD_MASK_SHIFT));

    // On a German layout Shift+7 types "/": still the key "7", where a US guess says "/".
    const std::string german = "setxkbmap -display " + harness.display() + " de";
    // Switches the test display's layout to German for the rest of this test.
    ASSERT_EQ(std::system(german.c_str()), 0);
    chooseHotKey("shift+7");
    ASSERT_TRUE(waitVisible(kCaveatTitle)) << harness.programLog();
    EXPECT_TRUE(answerYes(kCaveatTitle));
    EXPECT_TRUE(E2eHarness::waitUntil([&] { return !harness.isWindowVisible(kSettingsTitle); }));
    // The German shift+7 must be stored as the key 7, a value different from the 8241 stored for
    // shift+1.
    EXPECT_EQ(harness.readConfigInteger("System", "HotKeyValue", 0), 8247);
    quit(pid);
}

}  // namespace
}  // namespace kelvaro::test
