// A condition task on the real program: a marker program's end powers off through the
// login manager's mock.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/E2eHarness.h"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;

const std::string kMainTitle = "Kelvaro Ver 2.0";

// Wall-clock seconds since the epoch, with a fraction, so they can be subtracted from the stamps
// that powerOffCalls reads.
double secondsSinceEpoch() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A copy of sleep under a name no other process on the machine has.
class MarkerProgram {
public:
    explicit MarkerProgram(const std::string& folder)
        : name_("kvmark" + std::to_string(getpid())), path_(folder + "/" + name_) {
        // With default options, copy_file throws when path_ already exists.
        std::filesystem::copy_file("/bin/sleep", path_);
        pid_ = fork();
        if (pid_ == 0) {
            // argv[0] is the marker's name, so the process is listed under it. The 120-second
            // sleep outlasts every wait in the test.
            execl(path_.c_str(), name_.c_str(), "120", static_cast<char*>(nullptr));
            // If exec fails, the child leaves at once without running the parent's destructors.
            _exit(127);
        }
    }
    ~MarkerProgram() { end(); }
    const std::string& name() const { return name_; }
    void end() {
        // Calling end more than once does nothing, and neither does a failed fork, which left pid_
        // at -1.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Reaping the child means the marker is gone from the process table when the test starts
        // timing the power off.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    std::string name_;
    std::string path_;
    pid_t pid_ = -1;
};

class ConditionE2eTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PrivateBuses::confinedTo(harness.folder())); }

    // The stamps of the PowerOff calls the mock logged.
    std::vector<double> powerOffCalls() const {
        std::vector<double> calls;
        std::ifstream in(logindLog());
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            double stamp = 0;
            std::string method;
            fields >> stamp >> method;
            // The method is the second field after the stamp; only lines naming PowerOff are
            // counted.
            if (method.find("PowerOff") != std::string::npos) calls.push_back(stamp);
        }
        return calls;
    }
    std::string logindLog() const { return harness.folder() + "/logind.log"; }

    E2eHarness harness{KELVARO_PROGRAM};
};

TEST_F(ConditionE2eTest, AProgramsEndPowersOffWithinTwoSeconds) {
    harness.buses().startMock(Bus::System, std::string(KELVARO_DBUS_TEMPLATES) + "/logind.py",
                              "org.freedesktop.login1", logindLog());
    MarkerProgram marker(harness.folder());
    harness.writeConfig(
        "[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nShowTip=0\r\nPlaySound=0\r\n"
        "[Task1]\r\nTaskMode=5\r\nTaskMode5Kind=2\r\nTaskMode5Program=" +
        marker.name() + "\r\nTaskMode5Minutes=0\r\nRunOption=1\r\nShutOption=1\r\nRunState=1\r\n");
    harness.start();
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kMainTitle); }))
        << harness.programLog();

    // The status comes from a second run of the program with these arguments; tasks[0] is Task1.
    const auto status = harness.runCommand({"--status", "--json"});
    ASSERT_TRUE(status && status->exitCode == 0);
    const QJsonObject task = QJsonDocument::fromJson(QByteArray::fromStdString(status->out))
                                 .object()["tasks"].toArray()[0].toObject();
    EXPECT_EQ(task["mode"].toString(), "condition");
    EXPECT_EQ(task["modeCode"].toInt(), 5);
    EXPECT_EQ(task["state"].toString(), "started");
    EXPECT_EQ(task["condition"].toString(), "program");
    EXPECT_EQ(task["measured"].toDouble(), 1.0) << status->out;
    EXPECT_TRUE(task["secondsLeft"].isNull());

    // Running on: nothing happens.
    EXPECT_FALSE(E2eHarness::waitUntil([&] { return !powerOffCalls().empty(); }, 3s));
    // The time is taken before the kill and the reap, so the 2-second limit includes both.
    const double ended = secondsSinceEpoch();
    marker.end();
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return !powerOffCalls().empty(); }, 10s))
        << harness.programLog();
    const std::vector<double> calls = powerOffCalls();
    RecordProperty("secondsFromEndToPowerOff", std::to_string(calls[0] - ended));
    EXPECT_LT(calls[0] - ended, 2.0);
    // RunState back at 0 shows the task stopped after firing once.
    EXPECT_EQ(harness.readConfigInteger("Task1", "RunState", -1), 0) << "fired once, stopped";
    EXPECT_FALSE(E2eHarness::waitUntil([&] { return powerOffCalls().size() > 1; }, 2s));
}

// Under Xvfb the X server's idle time grows by itself. The mouse moved through XTest for 20
// seconds holds task 1 back; it powers off a minute after the last move, not a minute after
// its start. Task 2 waits beside it for the machine's real network to be quieter than any
// network is (1000000 KB/s): it reminds once, a minute after its start.
TEST_F(ConditionE2eTest, AMinuteWithoutInputPowersOffAndInputHoldsItBack) {
    harness.buses().startMock(Bus::System, std::string(KELVARO_DBUS_TEMPLATES) + "/logind.py",
                              "org.freedesktop.login1", logindLog());
    harness.writeConfig(
        "[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nShowTip=0\r\nPlaySound=0\r\n"
        "[Task1]\r\nTaskMode=5\r\nTaskMode5Kind=1\r\nTaskMode5Minutes=1\r\nRunOption=1\r\n"
        "ShutOption=1\r\nRunState=1\r\n"
        "[Task2]\r\nTaskMode=5\r\nTaskMode5Kind=3\r\nTaskMode5Minutes=1\r\n"
        "TaskMode5Threshold=1000000\r\nRunOption=6\r\nRunState=1\r\n");
    harness.start();
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kMainTitle); }))
        << harness.programLog();
    const double started = secondsSinceEpoch();
    double lastMove = started;
    // Each step moves the mouse to x 100 or 150 in turn (step 0 gives 100, step 1 gives 150) and
    // notes the time of the move.
    for (int step = 0; secondsSinceEpoch() - started < 20; ++step) {
        harness.xdotool({"mousemove", std::to_string(100 + step % 2 * 50), "300"});
        lastMove = secondsSinceEpoch();
        std::this_thread::sleep_for(1s);
    }
    const auto status = harness.runCommand({"--status", "--json"});
    ASSERT_TRUE(status && status->exitCode == 0);
    const QJsonArray tasks =
        QJsonDocument::fromJson(QByteArray::fromStdString(status->out)).object()["tasks"].toArray();
    EXPECT_EQ(tasks[0].toObject()["condition"].toString(), "idle");
    // An idle time under 10 seconds shows that the moves reset it.
    EXPECT_LT(tasks[0].toObject()["measured"].toDouble(), 10.0) << status->out;
    EXPECT_EQ(tasks[1].toObject()["condition"].toString(), "network");
    // The default of -1 makes a missing or non-numeric value fail the check.
    EXPECT_GE(tasks[1].toObject()["measured"].toDouble(-1), 0.0) << "KB/s from /proc/net/dev";
    EXPECT_TRUE(powerOffCalls().empty()) << "fired while the mouse moved";
    // At about 20 seconds, Task2's minute of quiet has not yet passed.
    EXPECT_EQ(harness.readConfigInteger("Task2", "RunState", -1), 1)
        << "quiet for less than a minute";

    // 80 seconds covers the minute after the last move, with margin.
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return !powerOffCalls().empty(); }, 80s))
        << harness.programLog();
    const double afterLastMove = powerOffCalls()[0] - lastMove;
    RecordProperty("secondsFromLastInputToPowerOff", std::to_string(afterLastMove));
    // Counting from the task's start would fire about 60 - 20 = 40 seconds after the last move.
    // The 58 to 66 window shows the count restarted at that move.
    EXPECT_GT(afterLastMove, 58.0);
    EXPECT_LT(afterLastMove, 66.0);
    EXPECT_EQ(harness.readConfigInteger("Task1", "RunState", -1), 0);
    // Task 2 fired long before: a minute of quiet from its start, sampled every 5 seconds.
    EXPECT_EQ(harness.readConfigInteger("Task2", "RunState", -1), 0);
}

TEST_F(ConditionE2eTest, AStartWithoutTheProgramRunningIsRefusedOnTheCommandLine) {
    harness.writeConfig(
        "[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nShowTip=0\r\nPlaySound=0\r\n"
        "[Task1]\r\nTaskMode=5\r\nTaskMode5Kind=2\r\nTaskMode5Program=ffmpeg-not-here\r\n"
        "TaskMode5Minutes=0\r\nRunOption=1\r\n");
    harness.start();
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kMainTitle); }))
        << harness.programLog();
    const auto result = harness.runCommand({"--start", "1"});
    ASSERT_TRUE(result);
    // The program named in the task is not running, so the start is refused with exit code 1 and
    // the message on stderr.
    EXPECT_EQ(result->exitCode, 1);
    EXPECT_EQ(result->err, "没有找到正在运行的程序 ffmpeg-not-here，请先启动它再启动任务！\n");
    // The refusal stays on the command line; no error box opens in the main program.
    EXPECT_FALSE(harness.findWindow("发生了一个错误", true));
    // The file holds RunState 0, so the task was not started.
    EXPECT_EQ(harness.readConfigInteger("Task1", "RunState", -1), 0);
}

}  // namespace
}  // namespace kelvaro::test
