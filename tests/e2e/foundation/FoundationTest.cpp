// The program as a user meets it: first start, second start, hiding, the hot key, quitting.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>

#include "support/E2eHarness.h"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;

const std::string kTitle = "Kelvaro Ver 2.0";
const std::string kTrayIconTitle = "Kelvaro Ver2.0";  // the icon's window, docked in the tray
constexpr std::uint32_t kF1 = 0xffbe;
constexpr std::uint32_t kF5 = 0xffc2;
constexpr std::uint32_t kA = 0x61;
constexpr unsigned kAlt = XCB_MOD_MASK_1;
constexpr unsigned kCtrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

class FoundationTest : public ::testing::Test {
protected:
    // Starts the program and waits until its start-up has written the settings file.
    pid_t startProgram(const std::vector<std::string>& arguments = {}) {
        const pid_t pid = harness.start(arguments);
        EXPECT_TRUE(E2eHarness::waitUntil([&] { return harness.readConfig().has_value(); }))
            << harness.programLog();
        return pid;
    }
    bool waitVisible(bool visible, std::chrono::milliseconds limit = 10s) {
        return E2eHarness::waitUntil([&] { return harness.isWindowVisible(kTitle) == visible; },
                                     limit);
    }
    // A negative: the window is not shown within a second.
    bool staysHidden() { return !waitVisible(true, 1s); }
    // The program's hot key is grabbed once its start-up has reached that step.
    bool waitForGrab(std::uint32_t keysym, unsigned modifiers) {
        return E2eHarness::waitUntil([&] { return !harness.canGrabKey(keysym, modifiers); });
    }
    // Clicks at a place of the shown window (from its top left) until the outcome is seen:
    // a click that comes while the window is still being mapped is lost.
    bool clickUntil(int dx, int dy, const std::function<bool()>& outcome,
                    const std::vector<std::string>& keys = {}) {
        return E2eHarness::waitUntil([&] {
            const auto window = harness.findWindow(kTitle, true);
            const auto g = window ? harness.geometry(*window) : std::nullopt;
            if (g) {
                harness.click(g->x + dx, g->y + dy);
                for (const auto& key : keys) harness.pressKeys(key);
            }
            return E2eHarness::waitUntil(outcome, 1s);
        });
    }
    // The skinned title bar's close button, at its right end.
    bool closeFromTitleBar() {
        return clickUntil(611 - 15, 13, [&] { return !harness.isWindowVisible(kTitle); });
    }

    E2eHarness harness{KELVARO_PROGRAM};
};

TEST_F(FoundationTest, FirstStartLeavesOnlyTheMarker) {
    const pid_t pid = startProgram();
    ASSERT_TRUE(waitVisible(true)) << harness.programLog();
    EXPECT_EQ(E2eHarness::lines(*harness.readConfig()),
              (std::vector<std::string>{"[System]", "DataFileCreate=Success!"}));
    ::kill(pid, SIGTERM);
    ASSERT_TRUE(harness.waitForExit(pid));
}

TEST_F(FoundationTest, TheQuitCommandWritesTheSwitch) {
    harness.writeConfig("[System]\nPleaseAR=0\n");  // no auto-run question in the way
    const pid_t pid = startProgram();
    ASSERT_TRUE(waitVisible(true)) << harness.programLog();
    // The title bar's window menu, second item: "退出终止本程序".
    ASSERT_TRUE(
        clickUntil(12, 13, [&] { return !harness.isRunning(pid); }, {"Down", "Down", "Return"}))
        << harness.programLog();
    EXPECT_EQ(harness.readConfigInteger("System", "TaskRadioShow", 0), 1);
}

TEST_F(FoundationTest, TheEndOfTheSessionSavesAndEndsEvenWhileShown) {
    harness.writeConfig("[System]\nTaskRadioShow=2\n");
    const pid_t pid = startProgram();
    ASSERT_TRUE(waitVisible(true));
    harness.writeConfig("[System]\n");  // so that only the close path can write it again
    ::kill(pid, SIGTERM);
    ASSERT_TRUE(harness.waitForExit(pid));
    EXPECT_EQ(harness.readConfigInteger("System", "TaskRadioShow", 0), 2);
}

TEST_F(FoundationTest, CloseWhileShownHidesAndCloseWhileHiddenEnds) {
    harness.writeConfig("[System]\nPleaseAR=0\n");
    const pid_t pid = startProgram();
    ASSERT_TRUE(waitVisible(true));
    ASSERT_TRUE(closeFromTitleBar());
    EXPECT_TRUE(harness.isRunning(pid));

    // Hidden, every close request ends the program, so repeating one that the loaded X
    // server or the program has not taken in yet is harmless.
    const auto window = harness.findWindow(kTitle, false);
    ASSERT_TRUE(window);
    ASSERT_TRUE(E2eHarness::waitUntil([&] {
        harness.requestClose(*window);
        return harness.waitForExit(pid, 2s);
    })) << harness.programLog();
    EXPECT_EQ(harness.readConfigInteger("System", "TaskRadioShow", 0), 1);
}

TEST_F(FoundationTest, ASecondStartShowsTheFirstAndEndsTouchingNothing) {
    harness.writeConfig("[System]\nPleaseAR=0\n");  // the first asks nothing meanwhile
    const pid_t first = startProgram({"/AUTORUN"});
    ASSERT_TRUE(waitForGrab(kF1, kAlt));
    EXPECT_TRUE(staysHidden());
    const std::string before = *harness.readConfig();

    EXPECT_EQ(harness.runToEnd({}), 0);
    EXPECT_TRUE(waitVisible(true)) << harness.programLog();
    EXPECT_EQ(*harness.readConfig(), before);
    EXPECT_TRUE(harness.isRunning(first));
}

// A copy that later starts could not find would run a second pair of schedules: it says why
// and ends before it reads or writes anything.
TEST_F(FoundationTest, AStartThatCannotListenSaysWhyAndEnds) {
    namespace fs = std::filesystem;
    harness.writeConfig("[System]\nPleaseAR=0\n");
    const pid_t first = startProgram({"/AUTORUN"});
    ASSERT_TRUE(waitForGrab(kF1, kAlt));
    fs::path socket;
    for (const auto& entry : fs::directory_iterator(harness.folder() + "/runtime"))
        if (entry.is_socket()) socket = entry.path();
    ASSERT_FALSE(socket.empty());
    ::kill(first, SIGTERM);
    ASSERT_TRUE(harness.waitForExit(first));
    fs::remove(socket);
    fs::create_directories(socket / "blocker");  // a name the server cannot take
    const std::string before = *harness.readConfig();

    const pid_t blocked = harness.start();
    std::optional<unsigned long> box;
    ASSERT_TRUE(E2eHarness::waitUntil([&] {
        return (box = harness.findWindow(kTrayIconTitle, true)).has_value();
    })) << harness.programLog();
    // Closing the error box only ends the program, so a repeated request is harmless.
    EXPECT_TRUE(E2eHarness::waitUntil([&] {
        harness.requestClose(*box);
        return harness.waitForExit(blocked, 2s);
    })) << harness.programLog();
    EXPECT_NE(harness.programLog().find("single instance"), std::string::npos)
        << harness.programLog();
    EXPECT_EQ(*harness.readConfig(), before);
}

TEST_F(FoundationTest, AStartAfterACrashIsTheFirstAgain) {
    harness.writeConfig("[System]\nPleaseAR=0\n");
    const pid_t crashed = startProgram();
    ASSERT_TRUE(waitVisible(true));
    ::kill(crashed, SIGKILL);  // leaves its socket behind
    ASSERT_TRUE(harness.waitForExit(crashed));
    ASSERT_TRUE(waitVisible(false));

    const pid_t next = harness.start();
    EXPECT_TRUE(waitVisible(true)) << harness.programLog();
    EXPECT_TRUE(harness.isRunning(next));
    // And it answers later starts itself.
    EXPECT_EQ(harness.runToEnd({}), 0);
    EXPECT_TRUE(harness.isRunning(next));
}

TEST_F(FoundationTest, OnlyTheFirstArgumentStartsHidden) {
    const pid_t pid = startProgram({"x", "/autorun"});
    EXPECT_TRUE(waitVisible(true));
    ::kill(pid, SIGTERM);
    ASSERT_TRUE(harness.waitForExit(pid));
}

TEST_F(FoundationTest, TheTrayIconShowsTheWindowAndGoesAway) {
    harness.writeConfig("[System]\nPleaseAR=0\n");
    const pid_t pid = startProgram({"/autorun"});
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kTrayIconTitle); }))
        << harness.programLog();
    const auto icon = harness.geometry(*harness.findWindow(kTrayIconTitle, true));
    harness.click(icon->x + icon->width / 2, icon->y + icon->height / 2);
    EXPECT_TRUE(waitVisible(true)) << harness.programLog();
    EXPECT_TRUE(E2eHarness::waitUntil([&] { return !harness.isWindowVisible(kTrayIconTitle); }));
    ::kill(pid, SIGTERM);
    ASSERT_TRUE(harness.waitForExit(pid));
}

TEST_F(FoundationTest, WithTrayiconZeroNothingIsLeftButTheHotKey) {
    harness.writeConfig("[System]\nPleaseAR=0\nTrayicon=0\n");
    startProgram({"/autorun"});
    ASSERT_TRUE(waitForGrab(kF1, kAlt));
    EXPECT_FALSE(
        E2eHarness::waitUntil([&] { return harness.isWindowVisible(kTrayIconTitle); }, 1s));
    EXPECT_FALSE(harness.isWindowVisible(kTitle));
    harness.pressKeys("alt+F1");
    EXPECT_TRUE(waitVisible(true));
}

TEST_F(FoundationTest, HotKeysBringTheWindowBackFromTheTray) {
    struct Case {
        const char* file;
        const char* keys;
        std::uint32_t keysym;
        unsigned modifiers;
    };
    const Case cases[] = {
        {"", "alt+F1", kF1, kAlt},
        {"[System]\nHotKey=2\nHotKeyValue=49217\n", "ctrl+alt+a", kA, kCtrlAlt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        harness.writeConfig(c.file);
        const pid_t pid = startProgram({"/autorun"});
        ASSERT_TRUE(waitForGrab(c.keysym, c.modifiers)) << harness.programLog();
        EXPECT_TRUE(staysHidden());
        harness.pressKeys(c.keys);
        EXPECT_TRUE(waitVisible(true)) << harness.programLog();
        // Pressed again while shown, it keeps the window shown.
        harness.pressKeys(c.keys);
        EXPECT_TRUE(waitVisible(true));
        ::kill(pid, SIGTERM);
        ASSERT_TRUE(harness.waitForExit(pid));
    }
}

TEST_F(FoundationTest, CtrlAltFunctionKeyIsGrabbedButTheServerKeepsIt) {
    harness.writeConfig("[System]\nHotKey=2\nHotKeyValue=49268\n");
    ASSERT_TRUE(harness.canGrabKey(kF5, kCtrlAlt));
    startProgram({"/autorun"});
    // Our grab holds the key: another client's grab now gets BadAccess.
    EXPECT_TRUE(waitForGrab(kF5, kCtrlAlt));
    harness.pressKeys("ctrl+alt+F5");
    EXPECT_TRUE(staysHidden());
}

}  // namespace
}  // namespace kelvaro::test
