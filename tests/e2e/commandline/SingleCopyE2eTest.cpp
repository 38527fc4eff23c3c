// One copy per user, whatever its socket goes through: a copy that is stopped for a moment
// is not joined by a second one, and idle connections neither spin it nor hide it.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/linux/system/UnixSocket.h"
#include "support/E2eHarness.h"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;

const std::string kMainTitle = "Kelvaro Ver 2.0";

std::string powerOffIn(int seconds) {
    const std::time_t epoch = std::time(nullptr) + seconds;
    std::tm local{};
    localtime_r(&epoch, &local);
    char date[32], time[16];
    std::snprintf(date, sizeof date, "%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    return "[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nShowTip=0\r\nPlaySound=0\r\n"
           "[Task1]\r\nTaskMode=4\r\nTaskMode4Date=" + std::string(date) + "\r\nTaskMode4Time=" +
           time + "\r\nRunOption=1\r\nShutOption=1\r\nRunState=1\r\n";
}

int powerOffCalls(const std::string& log) {
    std::ifstream in(log);
    int calls = 0;
    for (std::string line; std::getline(in, line);) calls += line.find("PowerOff") != line.npos;
    return calls;
}

// Shown windows with exactly this title.
int shownWindows(const E2eHarness& harness, const std::string& title) {
    const std::string out = harness.run(
        {"/usr/bin/xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
    int count = 0;
    for (char c : out) count += c == '\n';
    return count;
}

// The running copy's socket in the private runtime folder.
std::string socketPath() {
    for (const auto& entry : std::filesystem::directory_iterator(std::getenv("XDG_RUNTIME_DIR")))
        if (entry.is_socket() && entry.path().filename().string().starts_with("kelvaro-"))
            return entry.path().string();
    return {};
}

// Clock ticks of CPU the process has used, user and system.
long cpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14) utime = std::stol(field);
        if (number == 15) stime = std::stol(field);
    }
    return utime + stime;
}

class SingleCopyE2eTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PrivateBuses::confinedTo(harness.folder())); }
    E2eHarness harness{KELVARO_PROGRAM};
};

// A copy stopped while starts wait on its full queue holds the lock all the same: a new
// start waits for it and then only shows it, and the task fires once.
TEST_F(SingleCopyE2eTest, AStalledCopyIsNeverJoinedByASecond) {
    const std::string log = harness.folder() + "/logind.log";
    harness.buses().startMock(Bus::System, std::string(KELVARO_DBUS_TEMPLATES) + "/logind.py",
                              "org.freedesktop.login1", log);
    harness.writeConfig(powerOffIn(30));
    const pid_t first = harness.start();
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kMainTitle); }))
        << harness.programLog();
    ::kill(first, SIGSTOP);
    for (int i = 0; i < 17; ++i) harness.start({"--status"});
    std::this_thread::sleep_for(1s);  // the status starts queue up on the stopped copy
    const pid_t second = harness.start();
    EXPECT_FALSE(E2eHarness::waitUntil(
        [&] { return shownWindows(harness, kMainTitle) > 1 || !harness.isRunning(second); }, 3s))
        << harness.programLog();
    ::kill(first, SIGCONT);
    EXPECT_TRUE(harness.waitForExit(second, 15s)) << harness.programLog();
    EXPECT_TRUE(harness.isRunning(first));
    EXPECT_EQ(shownWindows(harness, kMainTitle), 1);
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return powerOffCalls(log) > 0; }, 40s))
        << harness.programLog();
    EXPECT_FALSE(E2eHarness::waitUntil([&] { return powerOffCalls(log) > 1; }, 3s));
}

// More idle connections than the copy may open descriptors: it does not spin on the ones it
// cannot take, and a status request still finds it running.
TEST_F(SingleCopyE2eTest, IdleConnectionsNeitherSpinNorHideTheRunningCopy) {
    harness.writeConfig(powerOffIn(3600));
    rlimit before{};
    ::getrlimit(RLIMIT_NOFILE, &before);
    rlimit tight = before;
    tight.rlim_cur = 256;
    ::setrlimit(RLIMIT_NOFILE, &tight);
    const pid_t pid = harness.start();
    ::setrlimit(RLIMIT_NOFILE, &before);
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kMainTitle); }))
        << harness.programLog();
    const std::string path = socketPath();
    ASSERT_FALSE(path.empty());
    std::vector<UniqueFd> idle;
    for (int i = 0; i < 300; ++i) idle.push_back(connectTo(path, 100));
    std::this_thread::sleep_for(500ms);
    const long ticksBefore = cpuTicks(pid);
    std::this_thread::sleep_for(2s);
    const double seconds =
        static_cast<double>(cpuTicks(pid) - ticksBefore) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    EXPECT_LT(seconds, 0.4) << "CPU seconds in 2 s with idle connections";
    const auto status = harness.runCommand({"--status"});
    ASSERT_TRUE(status);
    EXPECT_EQ(status->exitCode, 0) << status->err;
    EXPECT_EQ(status->out.rfind("Kelvaro 正在运行。", 0), 0u) << status->out << status->err;
}

}  // namespace
}  // namespace kelvaro::test
