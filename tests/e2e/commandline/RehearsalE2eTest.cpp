// A rehearsal of the real program: the task fires, the user is told what would have
// happened, and the login manager hears nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "support/E2eHarness.h"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;

// Date and time texts `seconds` from now, as the settings file holds them.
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

std::string powerOffAt(const std::pair<std::string, std::string>& moment) {
    return "[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nShowTip=0\r\nPlaySound=0\r\n"
           "[Task1]\r\nTaskMode=4\r\nTaskMode4Date=" + moment.first + "\r\nTaskMode4Time=" +
           moment.second + "\r\nRunOption=1\r\nShutOption=1\r\nRunState=1\r\n";
}

bool noCalls(const std::string& log) {
    std::ifstream calls(log);
    std::string call;
    return !std::getline(calls, call);
}

TEST(RehearsalE2eTest, APowerOffTaskIsOnlyTold) {
    E2eHarness harness{KELVARO_PROGRAM};
    ASSERT_TRUE(PrivateBuses::confinedTo(harness.folder()));
    const std::string log = harness.folder() + "/logind.log";
    harness.buses().startMock(Bus::System, std::string(KELVARO_DBUS_TEMPLATES) + "/logind.py",
                              "org.freedesktop.login1", log);
    harness.writeConfig(powerOffAt(momentIn(6)));
    const pid_t pid = harness.start({"--rehearse"});
    EXPECT_TRUE(E2eHarness::waitUntil(
        [&] { return harness.isWindowVisible("Kelvaro Ver 2.0（演习）"); }))
        << harness.programLog();
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible("演习"); }, 20s))
        << harness.programLog();
    EXPECT_TRUE(harness.isRunning(pid));
    EXPECT_TRUE(noCalls(log));
    const auto status = harness.runCommand({"--status"});
    ASSERT_TRUE(status);
    EXPECT_EQ(status->out.rfind("Kelvaro 正在运行（演习）。", 0), 0u) << status->out;
}

// The restart after the settings file vanished brings back the copy as it was started: still
// a rehearsal, still hidden after "/autorun", and the task still only told.
TEST(RehearsalE2eTest, TheRestartedCopyStaysARehearsalAndHidden) {
    E2eHarness harness{KELVARO_PROGRAM};
    ASSERT_TRUE(PrivateBuses::confinedTo(harness.folder()));
    const std::string log = harness.folder() + "/logind.log";
    harness.buses().startMock(Bus::System, std::string(KELVARO_DBUS_TEMPLATES) + "/logind.py",
                              "org.freedesktop.login1", log);
    harness.writeConfig(powerOffAt(momentIn(25)));
    const pid_t first = harness.start({"--rehearse", "/autorun"});
    const auto status = [&] { return harness.runCommand({"--status"}).value_or(CommandResult{}); };
    ASSERT_TRUE(E2eHarness::waitUntil(
        [&] { return status().out.rfind("Kelvaro 正在运行（演习）。", 0) == 0; }))
        << harness.programLog();
    // The file goes away and comes back, as a careless tool might do it.
    const std::string aside = harness.configPath() + ".aside";
    ASSERT_EQ(std::rename(harness.configPath().c_str(), aside.c_str()), 0);
    std::optional<unsigned long> box;
    ASSERT_TRUE(E2eHarness::waitUntil(
        [&] { return (box = harness.findWindow("严重的错误警告", true)).has_value(); }))
        << harness.programLog();
    ASSERT_EQ(std::rename(aside.c_str(), harness.configPath().c_str()), 0);
    ASSERT_TRUE(E2eHarness::waitUntil([&] {
        harness.requestClose(*box);
        return !harness.isWindowVisible("严重的错误警告");
    }));
    ASSERT_TRUE(harness.waitForExit(first)) << harness.programLog();

    std::vector<ProgramProcess> copies;
    ASSERT_TRUE(E2eHarness::waitUntil([&] {
        copies = harness.programProcesses();
        return copies.size() == 1 && status().out.rfind("Kelvaro 正在运行", 0) == 0;
    }, 15s));
    EXPECT_EQ(copies[0].arguments, (std::vector<std::string>{"--rehearse", "/autorun"}));
    const auto json = harness.runCommand({"--status", "--json"});
    ASSERT_TRUE(json);
    EXPECT_NE(json->out.find("\"rehearsal\":true"), std::string::npos) << json->out;
    EXPECT_FALSE(harness.isWindowVisible("Kelvaro Ver 2.0（演习）"));
    EXPECT_FALSE(harness.isWindowVisible("Kelvaro Ver 2.0"));
    // At the set moment the user is told, and the login manager hears nothing.
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible("演习"); }, 40s))
        << harness.programLog();
    EXPECT_TRUE(noCalls(log));
    const auto quit = harness.runCommand({"--quit"});
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->exitCode, 0);
    EXPECT_TRUE(E2eHarness::waitUntil([&] { return harness.programProcesses().empty(); }));
}

}  // namespace
}  // namespace kelvaro::test
