// The settings file spoiled while the program runs, and values no reader should take at their
// word: the tasks go on with what was read last, the user is told once, a damaged action
// never becomes a power-off, and a megabyte in one value slows nothing down.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "support/E2eHarness.h"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;

const std::string kTitle = "Kelvaro Ver 2.0";
const std::string kWarningTitle = "发生了一个错误";
const std::string kNoticeTitle = "Kelvaro信息提示";
const std::string kQuiet = "[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nShowTip=1\r\n"
                           "PlaySound=0\r\nTaskRadioShow=1\r\n";

std::pair<std::string, std::string> momentIn(int seconds) {
    const std::time_t epoch = std::time(nullptr) + seconds;
    std::tm local{};
    localtime_r(&epoch, &local);
    char date[32], time[16];
    std::snprintf(date, sizeof date, "%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    return {date, time};
}

// The same text as an editor saving "Unicode" writes it: UTF-16 with its byte order mark.
std::string asUtf16(const std::string& ascii) {
    std::string wide = "\xFF\xFE";
    for (const char c : ascii) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

// Old Mac line ends: a lone CR after every line.
std::string withCrLineEnds(std::string text) {
    std::string out;
    for (const char c : text)
        if (c != '\n') out += c;
    return out;
}

class SpoiledFileE2eTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PrivateBuses::confinedTo(harness.folder())); }

    int warnings() const {
        const std::string ids = harness.run(
            {"/usr/bin/xdotool", "search", "--onlyvisible", "--name", "^" + kWarningTitle + "$"});
        return static_cast<int>(std::count(ids.begin(), ids.end(), '\n'));
    }
    pid_t startShown(const std::string& file) {
        harness.writeConfig(file);
        const pid_t pid = harness.start();
        EXPECT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kTitle); }))
            << harness.programLog();
        return pid;
    }
    void stop(pid_t pid) {
        ::kill(pid, SIGTERM);
        EXPECT_TRUE(harness.waitForExit(pid)) << harness.programLog();
    }

    E2eHarness harness{KELVARO_PROGRAM};
};

// A started reminder whose file is emptied, saved as UTF-16 or given old Mac line ends while
// it runs still shows its notice; what cannot be read is told once, what can is not told.
TEST_F(SpoiledFileE2eTest, AStartedReminderOutlivesASpoiledFile) {
    const struct {
        const char* name;
        std::string (*spoil)(const std::string&);
        int told;
    } cases[] = {
        {"emptied", [](const std::string&) { return std::string(); }, 1},
        {"saved as UTF-16", [](const std::string& text) { return asUtf16(text); }, 1},
        {"old Mac line ends", [](const std::string& text) { return withCrLineEnds(text); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [date, time] = momentIn(12);
        const std::string file = kQuiet + "[Task1]\r\nTaskMode=1\r\nTaskMode1Time=" + time +
                                 "\r\nRunOption=6\r\nTimeBeforeTip=60\r\nRunState=1\r\n";
        const pid_t pid = startShown(file);
        harness.writeConfig(c.spoil(file));
        ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kNoticeTitle); }, 20s))
            << harness.programLog();
        EXPECT_EQ(warnings(), c.told);
        EXPECT_FALSE(E2eHarness::waitUntil([&] { return warnings() > c.told; }, 2s));
        stop(pid);
    }
}

// A RunOption no one can read is no action, not the power-off a missing one stands for.
TEST_F(SpoiledFileE2eTest, AnUnreadableActionNeverPowersOff) {
    const std::string log = harness.folder() + "/logind.log";
    harness.buses().startMock(Bus::System, std::string(KELVARO_DBUS_TEMPLATES) + "/logind.py",
                              "org.freedesktop.login1", log);
    const auto [date, time] = momentIn(6);
    const pid_t pid = startShown(kQuiet + "[Task1]\r\nTaskMode=4\r\nTaskMode4Date=" + date +
                                 "\r\nTaskMode4Time=" + time +
                                 "\r\nRunOption=提示\r\nShutOption=1\r\nRunState=1\r\n");
    EXPECT_TRUE(E2eHarness::waitUntil([&] { return warnings() == 1; }));
    const auto called = [&] {
        std::ifstream calls(log);
        std::string call;
        return static_cast<bool>(std::getline(calls, call));
    };
    EXPECT_FALSE(E2eHarness::waitUntil(called, 8s));  // past the moment
    EXPECT_EQ(warnings(), 1);
    EXPECT_TRUE(harness.isRunning(pid));
    EXPECT_EQ(harness.readConfigInteger("Task1", "RunState", 0), 1);  // kept for the mend
    stop(pid);
}

// A FIFO where the window's placement or the autostart entry should be is no file to read:
// the program starts as if neither were there.
TEST_F(SpoiledFileE2eTest, AFifoInPlaceOfAFileDoesNotHoldUpTheStart) {
    const std::string config = std::getenv("XDG_CONFIG_HOME");
    for (const std::string& folder : {config + "/kelvaro", config + "/autostart"})
        std::filesystem::create_directories(folder);
    for (const std::string& fifo :
         {config + "/kelvaro/placement.ini", config + "/autostart/VeskSD.desktop"})
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << fifo;
    const pid_t pid = startShown(kQuiet);
    EXPECT_EQ(harness.runToEnd({}, 5s), 0);  // and it answers a second start
    stop(pid);
}

// A megabyte in one value: answers come at once, the warning quotes a few characters and a
// quit ends the program.
TEST_F(SpoiledFileE2eTest, AMegabyteValueSlowsNothingDown) {
    const pid_t pid = startShown(kQuiet + "[Task1]\r\nTaskMode=1\r\nTaskMode1Time=" +
                                 std::string(1 << 20, '9') + "\r\nRunState=1\r\n");
    for (int round = 0; round < 3; ++round) {
        const auto begin = std::chrono::steady_clock::now();
        const auto status = harness.runCommand({"--status"});
        ASSERT_TRUE(status);
        EXPECT_EQ(status->exitCode, 0) << status->err;
        EXPECT_LT(std::chrono::steady_clock::now() - begin, 3s) << "round " << round;
    }
    EXPECT_LE(warnings(), 2);  // the value that does not read, the value that was cut
    const auto quit = harness.runCommand({"--quit"});
    ASSERT_TRUE(quit);
    EXPECT_EQ(harness.waitForExitCode(pid), 0);
}

}  // namespace
}  // namespace kelvaro::test
