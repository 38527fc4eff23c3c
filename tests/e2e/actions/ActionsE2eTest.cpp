// Tasks acting on the real program: the notice on screen, the exit request at the set
// time, the restart after the settings file vanished.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <ctime>
#include <fstream>
#include <sstream>

#include "support/E2eHarness.h"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;

const std::string kMainTitle = "Kelvaro Ver 2.0";
const std::string kNoticeTitle = "Kelvaro信息提示";
const std::string kFatalCaption = "严重的错误警告";

// Date and time texts of a moment in local time, as the settings file holds them.
struct Moment {
    std::time_t epoch;
    std::string date, time;
};

// Far enough ahead that a slow start on a busy machine still comes before it.
constexpr int kLeadSeconds = 6;

Moment momentIn(int seconds) {
    Moment moment{std::time(nullptr) + seconds, {}, {}};
    std::tm local{};
    localtime_r(&moment.epoch, &local);
    char date[32], time[16];
    std::snprintf(date, sizeof date, "%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    moment.date = date;
    moment.time = time;
    return moment;
}

class ActionsE2eTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PrivateBuses::confinedTo(harness.folder())); }

    // The pid of the program that shows a window, asked of the window itself.
    std::optional<pid_t> windowPid(unsigned long window) {
        const std::string path = harness.folder() + "/window-pid";
        const std::string command =
            "/usr/bin/xdotool getwindowpid " + std::to_string(window) + " > '" + path + "'";
        if (std::system(command.c_str()) != 0) return std::nullopt;
        pid_t pid = 0;
        std::ifstream(path) >> pid;
        return pid > 0 ? std::optional<pid_t>(pid) : std::nullopt;
    }

    E2eHarness harness{KELVARO_PROGRAM};
};

TEST_F(ActionsE2eTest, TipOnlyTaskShowsTheNoticeAtTheBottomRightOfTheWorkArea) {
    // A 24-pixel taskbar along the bottom of the 1024 x 768 screen.
    ASSERT_EQ(std::system("/usr/bin/xprop -root -f _NET_WORKAREA 32c "
                          "-set _NET_WORKAREA 0,0,1024,744"),
              0);
    const Moment at = momentIn(kLeadSeconds);
    // The lead is longer than the time left: no tip notice, only the reminder itself.
    harness.writeConfig(
        "[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nPlaySound=0\r\n"
        "[Task1]\r\nTaskMode=4\r\nTaskMode4Date=" +
        at.date + "\r\nTaskMode4Time=" + at.time +
        "\r\nRunOption=6\r\nTimeBeforeTip=59\r\nRunState=1\r\n");
    harness.start();
    std::optional<WindowGeometry> resting;
    ASSERT_TRUE(E2eHarness::waitUntil(
        [&] {
            const auto window = harness.findWindow(kNoticeTitle, true);
            resting = window ? harness.geometry(*window) : std::nullopt;
            return resting && resting->x == 1024 - 239;
        },
        20s))
        << harness.programLog();
    EXPECT_EQ(resting->y, 744 - 101);
    EXPECT_EQ(resting->width, 239);
    EXPECT_EQ(resting->height, 102);
    // A reminder of a task that has just ended rests its full time.
    EXPECT_FALSE(E2eHarness::waitUntil([&] { return !harness.isWindowVisible(kNoticeTitle); }, 2s));
}

TEST_F(ActionsE2eTest, DailyPowerOffAsksTheLoginManagerOnceInTheSecondBeforeTheSetTime) {
    const std::string log = harness.folder() + "/logind.log";
    harness.buses().startMock(Bus::System, std::string(KELVARO_DBUS_TEMPLATES) + "/logind.py",
                              "org.freedesktop.login1", log);
    const Moment at = momentIn(kLeadSeconds);
    harness.writeConfig(
        "[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nShowTip=0\r\nPlaySound=0\r\n"
        "[Task1]\r\nTaskMode=1\r\nTaskMode1Time=" +
        at.time + "\r\nRunOption=1\r\nShutOption=1\r\nRunState=1\r\n");
    harness.start();
    std::vector<double> calls;
    auto readCalls = [&] {
        calls.clear();
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            double stamp = 0;
            std::string method, argument;
            fields >> stamp >> method >> argument;
            if (method.find("PowerOff") != std::string::npos) calls.push_back(stamp);
            EXPECT_EQ(method + " " + argument, "PowerOff True");
        }
        return !calls.empty();
    };
    ASSERT_TRUE(E2eHarness::waitUntil(readCalls, 20s)) << harness.programLog();
    EXPECT_GE(calls[0], static_cast<double>(at.epoch) - 1);
    EXPECT_LT(calls[0], static_cast<double>(at.epoch));
    // The next seconds bring no second request.
    EXPECT_FALSE(E2eHarness::waitUntil([&] { return readCalls() && calls.size() > 1; }, 2s));
}

TEST_F(ActionsE2eTest, RefusedPowerOffIsReportedAndTheProgramKeepsItsSchedules) {
    harness.buses().startMock(Bus::System, std::string(KELVARO_DBUS_TEMPLATES) + "/logind.py",
                              "org.freedesktop.login1", harness.folder() + "/logind.log",
                              R"({"refuse": ["PowerOff"]})");
    const Moment at = momentIn(kLeadSeconds);
    harness.writeConfig(
        "[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nShowTip=0\r\n"
        "PlaySound=0\r\n[Task1]\r\nTaskMode=1\r\nTaskMode1Time=" +
        at.time + "\r\nRunOption=1\r\nShutOption=1\r\nRunState=1\r\n");
    const pid_t pid = harness.start();
    std::optional<unsigned long> box;
    ASSERT_TRUE(E2eHarness::waitUntil(
        [&] { return (box = harness.findWindow("发生了一个错误", true)).has_value(); }, 20s))
        << harness.programLog();
    ASSERT_TRUE(E2eHarness::waitUntil([&] {
        harness.requestClose(*box);
        return !harness.isWindowVisible("发生了一个错误");
    }));
    // The exit flag is back to 0: closing the shown window hides it, the program runs on.
    const auto window = harness.findWindow(kMainTitle, true);
    ASSERT_TRUE(window);
    ASSERT_TRUE(harness.closeUntilHidden(*window, kMainTitle));
    EXPECT_FALSE(harness.waitForExit(pid, 1s));
    EXPECT_EQ(harness.readConfigInteger("Task1", "RunState", 0), 1);
}

TEST_F(ActionsE2eTest, VanishedSettingsFileTellsTheUserAndTheProgramComesBack) {
    harness.writeConfig("[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nTaskRadioShow=2\r\n");
    const pid_t first = harness.start();
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kMainTitle); }))
        << harness.programLog();
    std::remove(harness.configPath().c_str());
    std::optional<unsigned long> box;
    ASSERT_TRUE(E2eHarness::waitUntil([&] {
        return (box = harness.findWindow(kFatalCaption, true)).has_value();
    })) << harness.programLog()
        << " file: " << harness.readConfig().value_or("(none)");
    EXPECT_TRUE(harness.isRunning(first));
    // A close request that comes while the box is still being mapped can go unheard.
    ASSERT_TRUE(E2eHarness::waitUntil([&] {
        harness.requestClose(*box);
        return !harness.isWindowVisible(kFatalCaption);
    }));
    ASSERT_TRUE(harness.waitForExit(first)) << harness.programLog();

    std::optional<unsigned long> window;
    ASSERT_TRUE(E2eHarness::waitUntil(
        [&] { return (window = harness.findWindow(kMainTitle, true)).has_value(); }, 15s));
    const auto second = windowPid(*window);
    ASSERT_TRUE(second);
    EXPECT_NE(*second, first);
    const auto content = harness.readConfig();
    ASSERT_TRUE(content);
    EXPECT_NE(content->find("DataFileCreate=Success!"), std::string::npos) << *content;
    EXPECT_EQ(harness.readConfigInteger("System", "TaskRadioShow", 0), 2) << *content;
    // The restarted copy is no child of the harness: end it by its own pid.
    kill(*second, SIGTERM);
}

}  // namespace
}  // namespace kelvaro::test
