// The command line against the real program: a second start that sends one command to the
// running copy and prints its answer.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <ctime>
#include <set>

#include "support/E2eHarness.h"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;

const std::string kMainTitle = "Kelvaro Ver 2.0";
// Every test writes this [System] section first and appends its task sections after it, all lines
// ending in \r\n.
const std::string kHead = "[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nShowTip=0\r\n"
                          "PlaySound=0\r\n";
const std::string kRefusedStart = "系统并未检测到您的任务设置，请先设置任务后再尝试启动！";

// The clock time an hour from now, as the settings file holds it.
std::string timeInAnHour(std::time_t& epoch) {
    // Writes now plus 3600 seconds to epoch and formats it as local HH:MM:SS, e.g. 13:20:05 when
    // called at 12:20:05.
    epoch = std::time(nullptr) + 3600;
    std::tm local{};
    localtime_r(&epoch, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

class CommandLineE2eTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body.
    void SetUp() override { ASSERT_TRUE(PrivateBuses::confinedTo(harness.folder())); }

    // Ends with the main window visible; a failing ASSERT returns from this helper only.
    void startProgram() {
        harness.start();
        ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kMainTitle); }))
            << harness.programLog();
    }
    CommandResult command(const std::vector<std::string>& arguments) {
        const auto result = harness.runCommand(arguments);
        // A command that never ends records a failure and yields exit code -1 with empty output,
        // so later checks fail rather than reading an empty optional.
        EXPECT_TRUE(result) << "no end: " << arguments.front();
        return result.value_or(CommandResult{-1, {}, {}});
    }
    int runState(int task) {
        // -1 when the section or key is absent, which keeps "never written" apart from 0.
        return harness.readConfigInteger("Task" + std::to_string(task), "RunState", -1);
    }
    // A button of a task's row, clicked until the settings file shows the outcome.
    bool clickRowButton(int task, int left, int runStateAfter) {
        return E2eHarness::waitUntil([&] {
            const auto window = harness.findWindow(kMainTitle, true);
            const auto g = window ? harness.geometry(*window) : std::nullopt;
            // Row y is 26, plus 10 for task 1 or 44 for task 2, plus 14: task 1's Stop is clicked
            // at (x+572, y+50), task 2's at (x+572, y+84). A round with no window found clicks
            // nothing and just waits.
            if (g) harness.click(g->x + left, g->y + 26 + (task == 1 ? 10 : 44) + 14);
            // Each click gets one second to show in the file before the outer wait clicks again.
            return E2eHarness::waitUntil([&] { return runState(task) == runStateAfter; }, 1s);
        });
    }

    E2eHarness harness{KELVARO_PROGRAM};
};

// 506 and 572 pixels from the window's left edge.
constexpr int kStartButton = 475 + 31;
constexpr int kStopButton = 541 + 31;

TEST_F(CommandLineE2eTest, WithoutARunningCopyNothingStarts) {
    harness.writeConfig(kHead + "[Task1]\r\nTaskMode=3\r\nTaskMode3Time=7\r\nRunState=1\r\n");
    const CommandResult status = command({"--status"});
    // Status without a running copy still exits 0 and reads the tasks from the settings file.
    EXPECT_EQ(status.exitCode, 0);
    EXPECT_EQ(status.out,
              "Kelvaro 没有运行。\n"
              "任务一：延时，未启动，关机，程序启动时自动启动\n"
              "任务二：未设置，未启动\n");
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string errorStart;
    } cases[] = {{{"--start", "1"}, 3, "Kelvaro 没有运行。"},
                 {{"--stop", "2"}, 3, "Kelvaro 没有运行。"},
                 {{"--pause", "1"}, 3, "Kelvaro 没有运行。"},
                 {{"--show"}, 3, "Kelvaro 没有运行。"},
                 {{"--quit"}, 3, "Kelvaro 没有运行。"},
                 {{"--start", "3"}, 2, "kelvaro: 任务编号必须是 1 或 2"},
                 {{"--restart"}, 2, "kelvaro: 未知的选项：--restart"},
                 {{"--start", "1", "2"}, 2, "kelvaro: 多余的参数：2"},
                 {{"--status", "extra"}, 2, "kelvaro: 多余的参数：extra"}};
    for (const Case& c : cases) {
        const CommandResult result = command(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.front();
        EXPECT_EQ(result.err.rfind(c.errorStart, 0), 0u) << result.err;
    }
    EXPECT_EQ(command({"--help"}).exitCode, 0);
    // None of the commands started the program or changed RunState.
    EXPECT_FALSE(harness.findWindow(kMainTitle, false));
    EXPECT_EQ(runState(1), 1);
}

TEST_F(CommandLineE2eTest, StatusJsonWhileBothTasksRun) {
    std::time_t daily = 0;
    harness.writeConfig(kHead + "[Task1]\r\nTaskMode=1\r\nTaskMode1Time=" + timeInAnHour(daily) +
                        "\r\nRunOption=3\r\nRunState=1\r\n"
                        "[Task2]\r\nTaskMode=3\r\nTaskMode3Time=5\r\nSavRunState=1\r\n"
                        "RunOption=6\r\nRunState=1\r\n");
    startProgram();
    const CommandResult result = command({"--status", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(result.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out;
    const QJsonObject status = document.object();
    EXPECT_TRUE(status["running"].toBool());
    EXPECT_FALSE(status["rehearsal"].toBool());
    const QJsonArray tasks = status["tasks"].toArray();
    ASSERT_EQ(tasks.size(), 2);
    const QJsonObject first = tasks[0].toObject();
    EXPECT_EQ(first["mode"].toString(), "daily");
    EXPECT_EQ(first["state"].toString(), "started");
    EXPECT_EQ(first["action"].toString(), "logoff");
    EXPECT_EQ(first["actionWord"].toString(), QStringLiteral("注销"));
    const qint64 left = first["secondsLeft"].toInteger();
    // Within 15 seconds of an hour, leaving room for start-up and the call itself.
    EXPECT_LE(std::abs(left - 3600), 15) << left;
    EXPECT_FALSE(first["next"].toString().isEmpty());
    const QJsonObject second = tasks[1].toObject();
    EXPECT_EQ(second["mode"].toString(), "delay");
    EXPECT_EQ(second["state"].toString(), "started");
    EXPECT_EQ(second["action"].toString(), "tip");
    // A delay of 5 must leave more than 280 and at most 300 seconds.
    EXPECT_GT(second["secondsLeft"].toInteger(), 280);
    EXPECT_LE(second["secondsLeft"].toInteger(), 300);
}

TEST_F(CommandLineE2eTest, StartAndStopAreTheWindowsButtons) {
    std::time_t daily = 0;
    harness.writeConfig(kHead + "[Task1]\r\nTaskMode=1\r\nTaskMode1Time=" + timeInAnHour(daily) +
                        "\r\n");
    startProgram();
    EXPECT_EQ(command({"--start", "1"}).out, "任务一已启动。\n");
    EXPECT_EQ(runState(1), 1);
    // The window's Stop button was enabled by that start: pressing it stops the task.
    ASSERT_TRUE(clickRowButton(1, kStopButton, 0));
    EXPECT_EQ(command({"--start", "1"}).exitCode, 0);
    const CommandResult again = command({"--start", "1"});
    // A second start of a started task is refused with exit 1 and the message on stderr.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err, "任务一已经启动\n");
    const CommandResult stopped = command({"--stop", "1"});
    EXPECT_EQ(stopped.exitCode, 0);
    EXPECT_EQ(stopped.out, "任务一已停止。\n");
    EXPECT_EQ(runState(1), 0);
    // ... and the stop enabled the Start button again.
    ASSERT_TRUE(clickRowButton(1, kStartButton, 1));
    const CommandResult paused = command({"--pause", "1"});
    EXPECT_EQ(paused.exitCode, 0);
    EXPECT_EQ(paused.out, "任务一已暂停。\n");
    // Paused keeps RunState 1, and status shows the task as paused with its action.
    EXPECT_NE(command({"--status"}).out.find("任务一：每天，已暂停，关机"), std::string::npos);
    EXPECT_EQ(runState(1), 1);
    // Paused, the window's Stop is disabled; the command line's stop cancels the restart.
    const CommandResult cancelled = command({"--stop", "1"});
    EXPECT_EQ(cancelled.exitCode, 0) << cancelled.err;
    EXPECT_EQ(cancelled.out, "任务一已停止。\n");
    EXPECT_EQ(runState(1), 0);
    EXPECT_NE(command({"--status"}).out.find("任务一：每天，未启动，关机\n"), std::string::npos);
}

TEST_F(CommandLineE2eTest, ExtraArgumentsAreRefusedAndChangeNothing) {
    std::time_t daily = 0;
    harness.writeConfig(kHead + "[Task1]\r\nTaskMode=1\r\nTaskMode1Time=" + timeInAnHour(daily) +
                        "\r\n");
    startProgram();
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {{{"--start", "1", "2"}, "kelvaro: 多余的参数：2\n"},
                 {{"--status", "extra"}, "kelvaro: 多余的参数：extra\n"},
                 {{"--quit", "now"}, "kelvaro: 多余的参数：now\n"}};
    for (const auto& c : cases) {
        const CommandResult result = command(c.arguments);
        // Each is refused with exit 2, nothing on stdout and the error on stderr.
        EXPECT_EQ(result.exitCode, 2) << c.arguments.front();
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.rfind(c.error, 0), 0u) << result.err;
    }
    // Task 1 was never started (its section has no RunState), and none of the refused starts
    // changed that.
    EXPECT_NE(runState(1), 1);
    // The quit with an extra argument left the program running.
    EXPECT_TRUE(harness.isWindowVisible(kMainTitle));
}

// Asked again and again across several seconds, the next moment of each task stays put and
// the time left counts down to it.
TEST_F(CommandLineE2eTest, TheNextMomentHoldsStillBetweenCalls) {
    std::time_t daily = 0;
    harness.writeConfig(kHead + "[Task1]\r\nTaskMode=1\r\nTaskMode1Time=" + timeInAnHour(daily) +
                        "\r\nRunState=1\r\n"
                        "[Task2]\r\nTaskMode=3\r\nTaskMode3Time=5\r\nSavRunState=1\r\n"
                        "RunState=1\r\n");
    startProgram();
    std::set<QString> nextMoments[2];
    const auto until = std::chrono::steady_clock::now() + 3s;
    int calls = 0;
    // Runs for at least three seconds and at least eight calls, whichever ends later.
    while (std::chrono::steady_clock::now() < until || calls < 8) {
        const CommandResult result = command({"--status", "--json"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const QJsonArray tasks =
            QJsonDocument::fromJson(QByteArray::fromStdString(result.out))["tasks"].toArray();
        ASSERT_EQ(tasks.size(), 2) << result.out;
        // Collected as sets, so a single value per task means the next moment did not move between
        // calls.
        for (int i = 0; i < 2; ++i) nextMoments[i].insert(tasks[i].toObject()["next"].toString());
        ++calls;
    }
    for (const auto& moments : nextMoments) {
        // On failure the message shows the smallest and largest values seen.
        EXPECT_EQ(moments.size(), 1u) << calls << " calls: " << moments.begin()->toStdString()
                                      << " ... " << moments.rbegin()->toStdString();
        EXPECT_FALSE(moments.begin()->isEmpty());
    }
}

// A task without a mode names no action, in the text and in the JSON.
TEST_F(CommandLineE2eTest, AnUnsetTaskNamesNoAction) {
    // Only an action option, no TaskMode, for task 2.
    harness.writeConfig(kHead + "[Task2]\r\nRunOption=2\r\n");
    startProgram();
    EXPECT_NE(command({"--status"}).out.find("任务二：未设置，未启动\n"), std::string::npos);
    const QJsonObject second = QJsonDocument::fromJson(QByteArray::fromStdString(
                                   command({"--status", "--json"}).out))["tasks"][1].toObject();
    EXPECT_EQ(second["mode"].toString(), "none");
    EXPECT_EQ(second["action"].toString(), "none");
    // The defaults -1 and "?" make a missing key fail rather than pass.
    EXPECT_EQ(second["actionCode"].toInt(-1), 0);
    EXPECT_EQ(second["actionWord"].toString("?"), "");
}

TEST_F(CommandLineE2eTest, ARefusedStartIsPrintedNotShown) {
    harness.writeConfig(kHead);
    startProgram();
    const CommandResult result = command({"--start", "2"});
    EXPECT_EQ(result.exitCode, 1);
    // The refusal goes to stderr with exit 1 and the whole message text.
    EXPECT_EQ(result.err, kRefusedStart + "\n");
    // No error window opens in the running program.
    EXPECT_FALSE(harness.findWindow("发生了一个错误", true));
    EXPECT_NE(runState(2), 1);
}

TEST_F(CommandLineE2eTest, QuitEndsTheProgramThroughItsClosePath) {
    harness.writeConfig(kHead);
    // Started with /autorun, so the window stays hidden in the tray.
    const pid_t pid = harness.start({"/autorun"});
    // Hidden in the tray, it answers all the same.
    ASSERT_TRUE(E2eHarness::waitUntil(
        [&] { return command({"--status"}).out.rfind("Kelvaro 正在运行。", 0) == 0; }))
        << harness.programLog();
    EXPECT_FALSE(harness.isWindowVisible(kMainTitle));
    // --show must make the hidden window visible.
    EXPECT_EQ(command({"--show"}).exitCode, 0);
    EXPECT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kMainTitle); }));
    EXPECT_EQ(command({"--quit"}).exitCode, 0);
    // --quit must end the process, not just hide the window.
    EXPECT_TRUE(harness.waitForExit(pid)) << harness.programLog();
    // Saved on the way out.
    EXPECT_EQ(harness.readConfigInteger("System", "TaskRadioShow", 0), 1);
}

}  // namespace
}  // namespace kelvaro::test
