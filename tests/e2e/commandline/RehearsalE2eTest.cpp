// A rehearsal of the real program: the task fires, the user is told what would have
// happened, and the login manager hears nothing.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "support/E2eHarness.h"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;

TEST(RehearsalE2eTest, APowerOffTaskIsOnlyTold) {
    E2eHarness harness{KELVARO_PROGRAM};
    ASSERT_TRUE(PrivateBuses::confinedTo(harness.folder()));
    const std::string log = harness.folder() + "/logind.log";
    harness.buses().startMock(Bus::System, std::string(KELVARO_DBUS_TEMPLATES) + "/logind.py",
                              "org.freedesktop.login1", log);
    const std::time_t epoch = std::time(nullptr) + 6;
    std::tm local{};
    localtime_r(&epoch, &local);
    char date[32], time[16];
    std::snprintf(date, sizeof date, "%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    harness.writeConfig(
        "[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nShowTip=0\r\nPlaySound=0\r\n"
        "[Task1]\r\nTaskMode=4\r\nTaskMode4Date=" + std::string(date) + "\r\nTaskMode4Time=" +
        time + "\r\nRunOption=1\r\nShutOption=1\r\nRunState=1\r\n");
    const pid_t pid = harness.start({"--rehearse"});
    EXPECT_TRUE(E2eHarness::waitUntil(
        [&] { return harness.isWindowVisible("Kelvaro Ver 2.0（演习）"); }))
        << harness.programLog();
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible("演习"); }, 20s))
        << harness.programLog();
    EXPECT_TRUE(harness.isRunning(pid));
    std::ifstream calls(log);
    std::string call;
    EXPECT_FALSE(std::getline(calls, call)) << call;
    const auto status = harness.runCommand({"--status"});
    ASSERT_TRUE(status);
    EXPECT_EQ(status->out.rfind("Kelvaro 正在运行（演习）。", 0), 0u) << status->out;
}

}  // namespace
}  // namespace kelvaro::test
