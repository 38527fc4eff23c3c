// A quit always ends the real program: whatever box or dialog is open, also one shown while
// it starts, and also when the settings cannot be written. No task fires afterwards.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <fstream>

#include "support/E2eHarness.h"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;

const std::string kMainTitle = "Kelvaro Ver 2.0";
const std::string kHead =
    "[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nShowTip=0\r\nPlaySound=0\r\n";
// Task 1 weekly without a day: restoring it shows a box. Task 2, a one-minute power-off,
// is restored and would fire a minute later.
const std::string kBoxAtStart = kHead +
                                "[Task1]\r\nTaskMode=2\r\nRunState=1\r\n"
                                "[Task2]\r\nTaskMode=3\r\nTaskMode3Time=1\r\nSavRunState=1\r\n"
                                "RunOption=1\r\nShutOption=1\r\nRunState=1\r\n";
const std::string kWarningTitle = "发生了一个错误";
const std::string kNoWorkdays = "每周工作模式中您无当前工作日，请选定工作日后再尝试启动！";

enum class Way { CommandLine, Terminate };

class QuitE2eTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PrivateBuses::confinedTo(harness.folder()));
        harness.buses().startMock(Bus::System, std::string(KELVARO_DBUS_TEMPLATES) + "/logind.py",
                                  "org.freedesktop.login1", logindLog);
    }
    bool powerRequested() const {
        std::ifstream calls(logindLog);
        std::string call;
        return static_cast<bool>(std::getline(calls, call));
    }
    void quit(Way way, pid_t pid) {
        if (way == Way::Terminate) {
            ::kill(pid, SIGTERM);
            return;
        }
        const auto result = harness.runCommand({"--quit"});
        ASSERT_TRUE(result);
        EXPECT_EQ(result->exitCode, 0) << result->err;
    }

    E2eHarness harness{KELVARO_PROGRAM};
    std::string logindLog = harness.folder() + "/logind.log";
};

TEST_F(QuitE2eTest, AQuitWhileAStartUpBoxIsOpenEndsTheProgram) {
    for (const Way way : {Way::CommandLine, Way::Terminate}) {
        SCOPED_TRACE(way == Way::CommandLine ? "--quit" : "SIGTERM");
        harness.writeConfig(kBoxAtStart);
        const pid_t pid = harness.start();
        ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kWarningTitle); }))
            << harness.programLog();
        quit(way, pid);
        // Nobody answers the box: the quit alone ends the program.
        EXPECT_EQ(harness.waitForExitCode(pid), 0) << harness.programLog();
        EXPECT_FALSE(harness.isWindowVisible(kWarningTitle));
        EXPECT_TRUE(harness.programProcesses().empty());
        EXPECT_EQ(harness.readConfigInteger("System", "TaskRadioShow", 0), 1);  // saved
        EXPECT_FALSE(powerRequested());
    }
}

TEST_F(QuitE2eTest, AQuitWhileADialogIsOpenEndsTheProgram) {
    harness.writeConfig(kHead);
    const pid_t pid = harness.start();
    std::optional<unsigned long> main;
    ASSERT_TRUE(E2eHarness::waitUntil(
        [&] { return (main = harness.findWindow(kMainTitle, true)).has_value(); }));
    ASSERT_TRUE(E2eHarness::waitUntil([&] {
        const auto g = harness.geometry(*main);
        if (g) harness.click(g->x + 545, g->y + 341);  // "进入高级设置..."
        return E2eHarness::waitUntil([&] { return harness.isWindowVisible("高级设置"); }, 2s);
    })) << harness.programLog();
    quit(Way::CommandLine, pid);
    EXPECT_EQ(harness.waitForExitCode(pid), 0) << harness.programLog();
}

// The settings file cannot be written (the process may write no file past 160 bytes and the
// file is longer, as on a full disk) and the quit has something to save (the shown task,
// TaskRadioShow, is not in the file yet): each way out ends the program, the user is told
// once where that can be, and the file stays as it was.
class UnsavableQuitE2eTest : public QuitE2eTest {
protected:
    pid_t startUnableToWrite() {
        harness.writeConfig(unchanged);
        rlimit before{};
        ::getrlimit(RLIMIT_FSIZE, &before);
        rlimit tiny = before;
        tiny.rlim_cur = 160;
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);  // a write then fails with EFBIG
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        const pid_t pid = harness.start({"/autorun"});
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
        return pid;
    }
    bool running() {
        return harness.runCommand({"--status"}).value_or(CommandResult{}).out.rfind(
                   "Kelvaro 正在运行", 0) == 0;
    }
    const std::string unchanged = kHead + ";" + std::string(200, '-') + "\r\n";
};

TEST_F(UnsavableQuitE2eTest, TheCommandLineIsToldAndTheProgramEnds) {
    const pid_t pid = startUnableToWrite();
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return running(); })) << harness.programLog();
    ASSERT_EQ(harness.runCommand({"--show"}).value_or(CommandResult{}).exitCode, 0);
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kMainTitle); }));
    const auto result = harness.runCommand({"--quit"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->exitCode, 1);
    EXPECT_NE(result->err.find("无法保存设置文件"), std::string::npos) << result->err;
    EXPECT_NE(result->err.find("程序仍将退出，设置文件保持原样。"), std::string::npos) << result->err;
    EXPECT_EQ(harness.waitForExitCode(pid), 0) << "not aborted";
    EXPECT_EQ(harness.readConfig(), unchanged);
}

TEST_F(UnsavableQuitE2eTest, TheMenusQuitTellsInABoxAndEnds) {
    const pid_t pid = startUnableToWrite();
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return running(); })) << harness.programLog();
    ASSERT_EQ(harness.runCommand({"--show"}).value_or(CommandResult{}).exitCode, 0);
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kMainTitle); }));
    // The window menu (Alt+Space), once it is open, its second item: "退出终止本程序".
    const auto shownWindows = [&] {
        const std::string ids = harness.run(
            {"/usr/bin/xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)});
        return std::count(ids.begin(), ids.end(), '\n');
    };
    const auto before = shownWindows();
    ASSERT_TRUE(E2eHarness::waitUntil([&] {
        harness.xdotool({"search", "--onlyvisible", "--name", "^" + kMainTitle + "$",
                         "windowactivate", "--sync"});
        harness.pressKeys("alt+space");
        return E2eHarness::waitUntil([&] { return shownWindows() > before; }, 2s);
    })) << harness.programLog();
    harness.pressKeys("Down");
    harness.pressKeys("Down");
    harness.pressKeys("Return");
    std::optional<unsigned long> box;
    ASSERT_TRUE(E2eHarness::waitUntil(
        [&] { return (box = harness.findWindow("Kelvaro Ver2.0", true)).has_value(); }));
    EXPECT_TRUE(harness.isRunning(pid));  // until the user has read it
    EXPECT_TRUE(harness.isWindowVisible(kMainTitle));  // the box, not a hidden window's icon
    ASSERT_TRUE(E2eHarness::waitUntil([&] {
        harness.requestClose(*box);
        return !harness.isRunning(pid) || !harness.isWindowVisible("Kelvaro Ver2.0");
    }));
    EXPECT_EQ(harness.waitForExitCode(pid), 0);
    EXPECT_EQ(harness.readConfig(), unchanged);
}

TEST_F(UnsavableQuitE2eTest, TheSessionsEndEndsItWithoutABox) {
    const pid_t pid = startUnableToWrite();
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return running(); })) << harness.programLog();
    ::kill(pid, SIGTERM);
    EXPECT_EQ(harness.waitForExitCode(pid), 0);
    EXPECT_FALSE(harness.isWindowVisible("Kelvaro Ver2.0"));
    EXPECT_EQ(harness.readConfig(), unchanged);
}

}  // namespace
}  // namespace kelvaro::test
