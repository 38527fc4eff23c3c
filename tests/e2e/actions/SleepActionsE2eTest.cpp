// Sleep, hibernate and lock from a task of the real program: the login manager gets the
// request, and the program is still there afterwards with its window hiding on close.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "support/E2eHarness.h"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;

// One instantiation: label names the test, runOption is written as the task's RunOption, and
// method is the prefix the single logged call must start with.
struct SleepCase {
    const char* label;
    int runOption;
    std::string method;
};

class SleepActionsE2eTest : public testing::TestWithParam<SleepCase> {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so the mock is never
    // started unless PrivateBuses::confinedTo accepts the harness folder.
    void SetUp() override { ASSERT_TRUE(PrivateBuses::confinedTo(harness.folder())); }
    E2eHarness harness{KELVARO_PROGRAM};
};

TEST_P(SleepActionsE2eTest, TheLoginManagerGetsTheRequestAndTheProgramGoesOn) {
    const std::string log = harness.folder() + "/logind.log";
    harness.buses().startMock(Bus::System, std::string(KELVARO_DBUS_TEMPLATES) + "/logind.py",
                              "org.freedesktop.login1", log);
    // Six seconds ahead, formatted as HH:MM:SS below, so the daily task (TaskMode=1, already
    // RunState=1) comes due shortly after the program has started.
    const std::time_t epoch = std::time(nullptr) + 6;
    std::tm local{};
    localtime_r(&epoch, &local);
    char time[16];
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    harness.writeConfig(
        "[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nShowTip=0\r\nPlaySound=0\r\n"
        "[Task1]\r\nTaskMode=1\r\nTaskMode1Time=" + std::string(time) + "\r\nRunOption=" +
        std::to_string(GetParam().runOption) + "\r\nRunState=1\r\n");
    const pid_t pid = harness.start();
    std::vector<std::string> calls;
    ASSERT_TRUE(E2eHarness::waitUntil(
        [&] {
            // The log is reread from its start on every poll, so the list is rebuilt each time
            // rather than appended to.
            calls.clear();
            std::ifstream in(log);
            for (std::string line; std::getline(in, line);)
                calls.push_back(line.substr(line.find(' ') + 1));
            return !calls.empty();
        },
        20s))
        << harness.programLog();
    // Exactly one logged call: the task asked the login manager once, not again on later ticks.
    ASSERT_EQ(calls.size(), 1u);
    // rfind at position 0 is a prefix test, e.g. a line reading "Suspend True ..." matches the
    // Suspend case's method.
    EXPECT_EQ(calls[0].rfind(GetParam().method, 0), 0u) << calls[0];
    // The daily task stays started, and the window still hides on close.
    const auto status = harness.runCommand({"--status"});
    ASSERT_TRUE(status);
    EXPECT_NE(status->out.find("任务一：每天，已启动"), std::string::npos) << status->out;
    const auto window = harness.findWindow("Kelvaro Ver 2.0", true);
    ASSERT_TRUE(window);
    EXPECT_TRUE(harness.closeUntilHidden(*window, "Kelvaro Ver 2.0")) << harness.programLog();
    // Still running one second after the close, so closing only hid the window.
    EXPECT_FALSE(harness.waitForExit(pid, 1s));
}

INSTANTIATE_TEST_SUITE_P(Codes, SleepActionsE2eTest,
                         testing::Values(SleepCase{"Suspend", 8, "Suspend True"},
                                         SleepCase{"Hibernate", 9, "Hibernate True"},
                                         SleepCase{"Lock", 10, "LockSession"}),
                         [](const testing::TestParamInfo<SleepCase>& info) {
                             // The label becomes the test name's suffix, e.g.
                             // Codes/SleepActionsE2eTest.TheLoginManagerGetsTheRequestAndTheProgramGoesOn/Hibernate.
                             return std::string(info.param.label);
                         });

}  // namespace
}  // namespace kelvaro::test
