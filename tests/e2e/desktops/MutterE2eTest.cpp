// The program under GNOME's own compositor on Wayland (headless, with XWayland, no shell and
// so no tray): the window, a second start, a notice's place, hiding, the portal's hot key.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "core/config/Scramble.h"
#include "support/E2eHarness.h"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;

const std::string kTitle = "Kelvaro Ver 2.0";
const std::string kNoticeTitle = "Kelvaro信息提示";
// The headless monitor's size, which the notice test compares against. For example, a notice 300
// wide and 120 high rests at the bottom right only if it sits at 980,680, since 1280 − 300 = 980
// and 800 − 120 = 680.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

// The date and time texts of a moment this many seconds ahead, in local time.
std::pair<std::string, std::string> momentIn(int seconds) {
    // The seconds are added before converting to local time, so a moment that crosses midnight or
    // a month's end still yields the right date.
    const std::time_t at = std::time(nullptr) + seconds;
    std::tm local{};
    localtime_r(&at, &local);
    char date[32], time[16];
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets. Month and day are written
    // without leading zeros, while strftime pads each time field to two digits.
    std::snprintf(date, sizeof date, "%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    return {date, time};
}

class MutterE2eTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PrivateBuses::confinedTo(harness.folder())); }

    bool waitVisible(std::chrono::milliseconds limit = 15s) {
        return E2eHarness::waitUntil([&] { return harness.isWindowVisible(kTitle); }, limit);
    }
    // A close request as the title bar's button or the dock sends it, repeated while the
    // window is still shown (a loaded server may miss one), never once it has gone: a close
    // while hidden ends the program.
    bool closeUntil(const std::function<bool()>& outcome) {
        // The window is looked up once, so every retry sends its close to the same window.
        const auto window = harness.findWindow(kTitle, false);
        // The call fails at once if no window was found. Otherwise each round closes only a shown
        // window and then waits up to 2 s for the outcome, giving up after 20 s in all.
        return window && E2eHarness::waitUntil(
                             [&] {
                                 if (harness.isWindowVisible(kTitle)) harness.requestClose(*window);
                                 return E2eHarness::waitUntil(outcome, 2s);
                             },
                             20s);
    }
    // A file that does not exist yet reads as an empty string, which callers treat as not written
    // yet.
    std::string readFile(const std::string& path) const {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    E2eHarness harness{KELVARO_PROGRAM, Desktop::MutterWayland};
};

TEST_F(MutterE2eTest, HidingMinimisesAndASecondStartShowsTheWindowAgain) {
    harness.writeConfig("[System]\nPleaseAR=0\n");
    const pid_t first = harness.start();
    ASSERT_TRUE(waitVisible()) << harness.programLog();

    // With no tray on this desktop, a close minimises the window instead of ending the program.
    // The program then stores NoTrayTold=1 in its settings.
    ASSERT_TRUE(closeUntil([&] { return harness.isWindowIconic(kTitle); }))
        << harness.programLog();
    EXPECT_TRUE(harness.isRunning(first));
    EXPECT_TRUE(E2eHarness::waitUntil(
        [&] { return harness.readConfigInteger("System", "NoTrayTold", 0) == 1; }));

    // The second start, without arguments, must exit with 0 and bring the first copy's window
    // back, shown and not minimised.
    EXPECT_EQ(harness.runToEnd({}), 0);
    EXPECT_TRUE(E2eHarness::waitUntil(
        [&] { return harness.isWindowVisible(kTitle) && !harness.isWindowIconic(kTitle); }))
        << harness.programLog();
}

// The program picks X for itself under Wayland; the programs its run list starts get the
// session's environment as it was, not that choice.
TEST_F(MutterE2eTest, RunListProgramsDoNotInheritTheProgramsOwnPlatformChoice) {
    const std::string seen = harness.folder() + "/environment";
    const std::string script = harness.folder() + "/record.sh";
    // env writes to a .part file that is then renamed. readFile therefore sees either nothing or
    // the whole environment, never half of it.
    std::ofstream(script) << "#!/bin/sh\nenv > '" << seen << ".part' && mv '" << seen << ".part' '"
                          << seen << "'\n";
    ::chmod(script.c_str(), 0755);
    const auto [date, time] = momentIn(5);
    // The one-time task is set five seconds ahead. RunOption=5 with FilePath1 has it run the
    // script, whose path is stored scrambled as the settings file keeps it.
    harness.writeConfig("[System]\nPleaseAR=0\nShowTip=0\nPlaySound=0\n[Task1]\nTaskMode=4\n"
                        "TaskMode4Date=" + date + "\nTaskMode4Time=" + time +
                        "\nRunOption=5\nRunState=1\nFileCount=1\nFilePath1=" +
                        ScrambleText(script) + "\n");
    harness.start();
    ASSERT_TRUE(waitVisible()) << harness.programLog();
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return !readFile(seen).empty(); }, 20s))
        << harness.programLog();
    const std::string environment = readFile(seen);
    // The child must still see the session's Wayland display and no platform override inherited
    // from the program.
    EXPECT_NE(environment.find("WAYLAND_DISPLAY="), std::string::npos) << environment;
    EXPECT_EQ(environment.find("QT_QPA_PLATFORM="), std::string::npos) << environment;
}

TEST_F(MutterE2eTest, AutorunStartsMinimised) {
    harness.writeConfig("[System]\nPleaseAR=0\n");
    harness.start({"/autorun"});
    // Under /autorun with no tray, the window starts minimised rather than hidden.
    EXPECT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowIconic(kTitle); }, 15s))
        << harness.programLog();
    EXPECT_EQ(harness.runToEnd({}), 0);
    EXPECT_TRUE(E2eHarness::waitUntil(
        [&] { return harness.isWindowVisible(kTitle) && !harness.isWindowIconic(kTitle); }))
        << harness.programLog();
}

TEST_F(MutterE2eTest, ANoticeRestsAtTheBottomRightOfTheMonitor) {
    const auto [date, time] = momentIn(8);
    // A RunOption=6 task eight seconds ahead, whose notice must come to rest within 25 s.
    harness.writeConfig("[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nPlaySound=0\r\n"
                        "[Task1]\r\nTaskMode=4\r\nTaskMode4Date=" + date + "\r\nTaskMode4Time=" +
                        time + "\r\nRunOption=6\r\nTimeBeforeTip=59\r\nRunState=1\r\n");
    harness.start();
    std::optional<WindowGeometry> resting;
    ASSERT_TRUE(E2eHarness::waitUntil(
        [&] {
            const auto window = harness.findWindow(kNoticeTitle, true);
            // The geometry is taken afresh on each poll, so a failure reports the last place the
            // notice was seen.
            resting = window ? harness.geometry(*window) : std::nullopt;
            // mutter keeps a window inside its monitor: the bottom edge is the screen's.
            return resting && resting->x == kScreenWidth - resting->width &&
                   resting->y + resting->height == kScreenHeight;
        },
        25s))
        << harness.programLog()
        << (resting ? " at " + std::to_string(resting->x) + "," + std::to_string(resting->y)
                    : std::string(" never shown"));
}

TEST_F(MutterE2eTest, ThePortalCarriesTheHotKeyWhenTheDesktopOffersIt) {
    // The mock portal writes each call it receives to this log, and the test reads it back.
    const std::string log = harness.folder() + "/portal.log";
    harness.buses().startMock(Bus::Session,
                              std::string(KELVARO_DBUS_TEMPLATES) + "/portal_global_shortcuts.py",
                              "org.freedesktop.portal.Desktop", log);
    harness.writeConfig("[System]\nPleaseAR=0\nHotKey=2\nHotKeyValue=49268\n");  // Ctrl+Alt+F5
    harness.start({"/autorun"});
    // The program must bind its hot key through the portal, with the key text CTRL+ALT+F5, before
    // the shortcut can fire.
    ASSERT_TRUE(E2eHarness::waitUntil(
        [&] { return readFile(log).find("BindShortcuts") != std::string::npos; }, 15s))
        << harness.programLog() << readFile(log);
    EXPECT_NE(readFile(log).find("CTRL+ALT+F5"), std::string::npos) << readFile(log);
    // The window must be minimised by /autorun before the shortcut fires, so that the final check
    // proves the hot key brought it back.
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowIconic(kTitle); }, 15s))
        << harness.programLog();

    // This triggers the bound shortcut by its id through the mock portal's test method. The window
    // must then come back shown and not minimised.
    harness.run({"/usr/bin/dbus-send", "--session", "--print-reply",
                 "--dest=org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                 "org.kelvaro.test.Portal.Activate", "string:show-window-CTRL+ALT+F5"});
    EXPECT_TRUE(E2eHarness::waitUntil(
        [&] { return harness.isWindowVisible(kTitle) && !harness.isWindowIconic(kTitle); }))
        << harness.programLog() << readFile(log);
}

}  // namespace
}  // namespace kelvaro::test
