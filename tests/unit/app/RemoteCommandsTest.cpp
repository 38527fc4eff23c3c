/*
 * Drives the remote command handler the way a command line reaching the running program would:
 * each verb goes through handle or answerLine and acts on a real TaskEngine over an in-memory
 * settings file, a fake clock and recording views. Start, stop and pause reach the engine through
 * RecordingWindow just as the window's buttons would, while show and quit are only counted. Status
 * is read back through status(), StatusText and StatusJson. The checks cover the next firing
 * moment, the seconds left to it, and the exact wording in both forms. StoredStatus is also
 * checked: it reads the file alone and reports the program as not running.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/app/RemoteCommands.h"
#include "core/time/TimeText.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeConditionSources.h"
#include "fakes/MemoryFileSystem.h"
#include "fakes/RecordingMainView.h"
#include "fakes/RecordingTaskActions.h"

namespace kelvaro {
namespace {

// The window's commands as the dispatcher carries them out for the tasks; showing and
// quitting are only counted.
class RecordingWindow : public CommandSink {
public:
    // Holds a reference to the engine, so the engine has to outlive the window; the fixture
    // declares it first.
    explicit RecordingWindow(TaskEngine& engine) : engine_(engine) {}
    int shown = 0;
    int quit = 0;
    std::string saveFailure;  // what the quit's save reports
    void run(Command command) override {
        // Each task id is tried in turn, so a per-task command reaches its own task's button, and
        // a command that matches none of them does nothing here.
        for (TaskId task : kTaskIds) {
            if (command == startCommand(task)) engine_.startButtonClick(task);
            if (command == stopCommand(task)) engine_.stopButtonClick(task);
            if (command == pauseCommand(task)) engine_.PauseTask(task);
        }
        // ShowAndQuitGoToTheWindow depends on the show verb arriving here as this command.
        if (command == Command::AnotherCopyStarted) ++shown;
    }
    void runSoon(Command command) override {
        // Quit comes through runSoon rather than run; it is only counted, so the test process
        // keeps going.
        if (command == Command::Quit) ++quit;
    }
    // An empty string means the save worked; a non-empty one makes the handler answer with exit
    // code 1 and this text, followed by a line saying the program still quits.
    std::string beginQuit() override { return saveFailure; }
    bool mayClose() override { return true; }
    void closing() override {}

private:
    TaskEngine& engine_;
};

class RemoteCommandsTest : public ::testing::Test {
protected:
    static inline const std::string kPath = "/app/ShutDown.Dat";

    // Members are built in declaration order and each takes references to those above it, so this
    // order must not change: the config needs fs, the engine needs config, clock, view and dialog,
    // and the commands need the engine, capture and window.
    MemoryFileSystem fs;
    ConfigFile config{fs, kPath};
    // The start, 2026-12-13 12:00:00, is a Sunday; every expected moment and seconds-left value
    // below is counted from it.
    FakeClock clock{parseDateTime("2026-12-13 12:00:00").value()};
    RecordingMainView view;
    // Boxes reach the view through capture: while a remote command is handled, a refusal goes into
    // the answer instead of a box, and afterwards the window's boxes show again.
    MessageCapture capture{view};
    MessageDialog dialog{capture};
    RecordingTaskActions actions{clock, nullptr};
    TaskEngine engine{config, clock, clock, view, dialog, actions, actions};
    RecordingWindow window{engine};
    RemoteCommands commands{config, clock, engine, capture, window, false};

    // Replaces the whole file on each call: a [System] section first, then the given task
    // sections.
    void writeFile(const std::string& sections) {
        fs.setFile(kPath, "[System]\r\nDataFileCreate=Success!\r\n" + sections);
    }
    // Task numbers are 1-based; the default 0 is for verbs that name no task.
    RemoteAnswer run(RemoteVerb verb, int task = 0) { return commands.handle({verb, task}); }
    // The timer's tick, half a second into the clock's second.
    void tickAtHalfSecond() {
        // Aligns the clock to the half second: from 12:00:00.000 it adds 500 ms, and from
        // 12:00:01.200 it adds 300 ms to reach 12:00:01.500.
        clock.advanceMs(500 - clock.milliseconds() % 1000);
        engine.tick();
    }
    // Reads a fresh status on every call, so each check sees the clock as it is now.
    TaskStatus task(int number) { return commands.status().tasks[number - 1]; }
    void tickSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The clock moves a whole second before each tick, so the millisecond phase within the
            // second is kept.
            clock.advanceSeconds(1);
            engine.tick();
        }
    }
};

// RunOption 2 shows as the restart action (code 2) and RunOption 6 below as the tip; TaskMode3Time
// counts minutes, so 2 gives 120 seconds.
constexpr const char* kDaily = "[Task1]\r\nTaskMode=1\r\nTaskMode1Time=22:00:00\r\nRunOption=2\r\n";
constexpr const char* kDelay = "[Task2]\r\nTaskMode=3\r\nTaskMode3Time=2\r\nRunOption=6\r\n";

TEST_F(RemoteCommandsTest, StartActsLikeTheButtonAndTheStatusShowsTheNextMoment) {
    writeFile(kDaily);
    EXPECT_EQ(run(RemoteVerb::Start, 1), (RemoteAnswer{0, "任务一已启动。"}));
    EXPECT_TRUE(engine.isRunning(TaskId::Task1));
    // RunState 1 is what makes the task start again with the program.
    EXPECT_EQ(config.readInteger("Task1", "RunState", 0), 1);
    const TaskStatus status = task(1);
    EXPECT_EQ(status.state, TaskRunWord::Started);
    EXPECT_EQ(status.action, TaskAction::Restart);
    EXPECT_EQ(formatDateTime(*status.next), "2026-12-13 22:00:00");
    // From 12:00:00 to 22:00:00 is 10 hours, or 36000 seconds.
    EXPECT_EQ(status.secondsLeft, 10 * 3600);
}

TEST_F(RemoteCommandsTest, ADailyTimeAlreadyPassedFiresTomorrow) {
    writeFile(kDaily);
    // Starting exactly at 22:00:00 counts as passed, so the next moment is a full day, 86400
    // seconds, away.
    clock.set(parseDateTime("2026-12-13 22:00:00").value());
    run(RemoteVerb::Start, 1);
    EXPECT_EQ(formatDateTime(*task(1).next), "2026-12-14 22:00:00");
    EXPECT_EQ(task(1).secondsLeft, 24 * 3600);
}

TEST_F(RemoteCommandsTest, ARefusedStartAnswersWithTheButtonsTextAndShowsNoBox) {
    writeFile("");
    const RemoteAnswer answer = run(RemoteVerb::Start, 2);
    EXPECT_EQ(answer.exitCode, kExitRefused);
    EXPECT_EQ(answer.text, "系统并未检测到您的任务设置，请先设置任务后再尝试启动！");
    EXPECT_TRUE(view.messages.empty());
    // The box is the window's again once the command has been answered.
    engine.startButtonClick(TaskId::Task2);
    EXPECT_EQ(view.messages.size(), 1u);
}

TEST_F(RemoteCommandsTest, AStartRefusedInTheWindowStillSaysSo) {
    // 25:99 is not a valid time: the engine's own warning goes to the window, and the answer only
    // points there.
    writeFile("[Task1]\r\nTaskMode=1\r\nTaskMode1Time=25:99\r\n");
    EXPECT_EQ(run(RemoteVerb::Start, 1),
              (RemoteAnswer{kExitRefused, "任务一没有启动，原因见程序窗口中的提示"}));
    EXPECT_EQ(view.warnings.size(), 1u);
}

TEST_F(RemoteCommandsTest, DisabledButtonsAreRefused) {
    writeFile(kDaily);
    struct Case {
        RemoteVerb verb;
        bool running;
        std::string text;
    };
    // Stop and pause of a stopped task, and start of a running one, are refused, and the running
    // state stays as it was; the start case comes last because it starts the task before asking.
    const Case cases[] = {{RemoteVerb::Stop, false, "任务一没有启动"},
                          {RemoteVerb::Pause, false, "任务一没有启动"},
                          {RemoteVerb::Start, true, "任务一已经启动"}};
    for (const Case& c : cases) {
        if (c.running) engine.startButtonClick(TaskId::Task1);
        EXPECT_EQ(run(c.verb, 1), (RemoteAnswer{kExitRefused, c.text}));
        EXPECT_EQ(engine.isRunning(TaskId::Task1), c.running);
    }
}

TEST_F(RemoteCommandsTest, StopAndPauseLeaveTheirStates) {
    writeFile(kDaily);
    run(RemoteVerb::Start, 1);
    EXPECT_EQ(run(RemoteVerb::Pause, 1).exitCode, 0);
    EXPECT_EQ(task(1).state, TaskRunWord::Paused);
    // A paused task has no next moment, yet its RunState stays 1; the defaults given to
    // readInteger are the opposite of the expected value, so a missing key would fail.
    EXPECT_FALSE(task(1).next);
    EXPECT_EQ(config.readInteger("Task1", "RunState", 0), 1);
    run(RemoteVerb::Start, 1);
    EXPECT_EQ(run(RemoteVerb::Stop, 1).exitCode, 0);
    EXPECT_EQ(task(1).state, TaskRunWord::Stopped);
    EXPECT_EQ(config.readInteger("Task1", "RunState", 1), 0);
}

TEST_F(RemoteCommandsTest, ADelayTaskCountsDownSecondBySecond) {
    writeFile(kDelay);
    run(RemoteVerb::Start, 2);
    // Two minutes is 120 seconds; each tick leaves one second fewer, while next stays at now plus
    // what is left.
    EXPECT_EQ(task(2).secondsLeft, 120);
    for (int second = 1; second <= 119; ++second) {
        tickSeconds(1);
        ASSERT_EQ(task(2).secondsLeft, 120 - second);
        ASSERT_EQ(toMilliseconds(*task(2).next),
                  toMilliseconds(clock.now()) + (120 - second) * 1000LL);
    }
    // The 120th tick fires the tip, and the delay task stops itself.
    tickSeconds(1);
    EXPECT_EQ(task(2).state, TaskRunWord::Stopped);
}

// The largest delay a file can hold: thousands of years, told as such, not a negative time.
TEST_F(RemoteCommandsTest, TheLongestDelayShowsASaneTimeLeft) {
    // 2147483647 minutes is 128849018820 seconds, beyond 32 bits; dividing by 86400 gives 1491308
    // days with 7620 seconds over, which is 02:07:00.
    writeFile("[Task2]\r\nTaskMode=3\r\nTaskMode3Time=2147483647\r\nRunOption=6\r\n");
    ASSERT_EQ(run(RemoteVerb::Start, 2).exitCode, 0);
    EXPECT_EQ(task(2).secondsLeft, 2147483647LL * 60);
    const std::string text = StatusText(commands.status());
    EXPECT_NE(text.find("任务二：延时，已启动，提示，下次 "), std::string::npos) << text;
    EXPECT_NE(text.find("，还剩 1491308天，02:07:00"), std::string::npos) << text;
    EXPECT_NE(StatusJson(commands.status()).find("\"secondsLeft\":128849018820"),
              std::string::npos);
}

TEST_F(RemoteCommandsTest, WeeklyAndOneTimeMomentsFollowTheSchedule) {
    // 2026-12-13 is a Sunday.
    writeFile(
        "[Task1]\r\nTaskMode=2\r\nTaskMode2Tue=1\r\nTaskMode2TueTime=07:30:00\r\n"
        "[Task2]\r\nTaskMode=4\r\nTaskMode4Date=2026-12-24\r\nTaskMode4Time=18:00:00\r\n");
    run(RemoteVerb::Start, 1);
    run(RemoteVerb::Start, 2);
    // From Sunday 12:00 there are 36 hours to Tuesday 00:00, then 7.5 hours more to 07:30.
    EXPECT_EQ(formatDateTime(*task(1).next), "2026-12-15 07:30:00");
    EXPECT_EQ(task(1).secondsLeft, (36 + 7) * 3600 + 30 * 60);
    EXPECT_EQ(formatDateTime(*task(2).next), "2026-12-24 18:00:00");
}

TEST_F(RemoteCommandsTest, StatusTextAndJson) {
    writeFile(std::string(kDaily) + kDelay);
    run(RemoteVerb::Start, 1);
    // A stopped task shows no next moment or time left in the text, and null for both in the JSON;
    // resumesOnStart follows its RunState.
    EXPECT_EQ(commands.handle({RemoteVerb::Status}).text,
              "Kelvaro 正在运行。\n"
              "任务一：每天，已启动，重启，下次 2026-12-13 22:00:00，还剩 10:00:00\n"
              "任务二：延时，未启动，提示\n");
    EXPECT_EQ(commands.handle({RemoteVerb::Status, 0, true}).text,
              "{\"running\":true,\"rehearsal\":false,\"tasks\":["
              "{\"task\":1,\"mode\":\"daily\",\"modeCode\":1,\"state\":\"started\","
              "\"action\":\"restart\",\"actionCode\":2,\"actionWord\":\"重启\","
              "\"next\":\"2026-12-13 22:00:00\",\"secondsLeft\":36000,\"resumesOnStart\":true},"
              "{\"task\":2,\"mode\":\"delay\",\"modeCode\":3,\"state\":\"stopped\","
              "\"action\":\"tip\",\"actionCode\":6,\"actionWord\":\"提示\","
              "\"next\":null,\"secondsLeft\":null,\"resumesOnStart\":false}]}\n");
}

// A condition task adds what it waits for, the value measured last and, once the condition
// holds, the seconds left; the program's end has none while the program runs.
TEST_F(RemoteCommandsTest, ConditionTasksReportKindMeasureAndTimeLeft) {
    FakeConditionSources fakes;
    engine.setConditionSources(&fakes.sources, nullptr);
    // ffmpeg counts as running, so task two's condition never holds here.
    fakes.programs->running["ffmpeg"] = 1;
    writeFile(
        "[Task1]\r\nTaskMode=5\r\nTaskMode5Kind=1\r\nTaskMode5Minutes=20\r\nRunOption=1\r\n"
        "[Task2]\r\nTaskMode=5\r\nTaskMode5Kind=2\r\nTaskMode5Program=ffmpeg\r\n"
        "TaskMode5Minutes=0\r\nRunOption=6\r\n");
    run(RemoteVerb::Start, 1);
    run(RemoteVerb::Start, 2);
    // Each pass moves the fakes' clock and idle time along with the engine's clock, so after 65
    // passes there have been 65 seconds without input: 1200 - 65 = 1135 seconds left, and 12:01:05
    // plus 1135 seconds is 12:20:00.
    for (int second = 0; second < 65; ++second) {
        fakes.clock->at += std::chrono::seconds(1);
        *fakes.idle->idle += std::chrono::seconds(1);
        tickSeconds(1);
    }
    EXPECT_EQ(commands.handle({RemoteVerb::Status}).text,
              "Kelvaro 正在运行。\n"
              "任务一：条件，已启动，关机，无人使用 20 分钟后，已 1 分 05 秒无输入，"
              "下次 2026-12-13 12:20:00，还剩 00:18:55\n"
              "任务二：条件，已启动，提示，ffmpeg 结束后，运行中\n");
    EXPECT_EQ(commands.handle({RemoteVerb::Status, 0, true}).text,
              "{\"running\":true,\"rehearsal\":false,\"tasks\":["
              "{\"task\":1,\"mode\":\"condition\",\"modeCode\":5,\"state\":\"started\","
              "\"action\":\"poweroff\",\"actionCode\":1,\"actionWord\":\"关机\","
              "\"next\":\"2026-12-13 12:20:00\",\"secondsLeft\":1135,"
              "\"condition\":\"idle\",\"conditionCode\":1,\"measured\":65.0,"
              "\"resumesOnStart\":true},"
              "{\"task\":2,\"mode\":\"condition\",\"modeCode\":5,\"state\":\"started\","
              "\"action\":\"tip\",\"actionCode\":6,\"actionWord\":\"提示\","
              "\"next\":null,\"secondsLeft\":null,"
              "\"condition\":\"program\",\"conditionCode\":2,\"measured\":1.0,"
              "\"resumesOnStart\":true}]}\n");
    // Stopped: the kind stays, nothing measured.
    run(RemoteVerb::Stop, 1);
    // Stopping drops the measure and the time left but keeps the condition kind.
    EXPECT_FALSE(task(1).measured);
    EXPECT_FALSE(task(1).secondsLeft);
    EXPECT_EQ(task(1).conditionKind, 1);
}

TEST_F(RemoteCommandsTest, ShowAndQuitGoToTheWindow) {
    EXPECT_EQ(run(RemoteVerb::Show), (RemoteAnswer{0, ""}));
    EXPECT_EQ(run(RemoteVerb::Quit), (RemoteAnswer{0, ""}));
    EXPECT_EQ(window.shown, 1);
    EXPECT_EQ(window.quit, 1);
}

// The program ends all the same; the command line learns that the settings were not saved.
TEST_F(RemoteCommandsTest, AQuitWhoseSaveFailedSaysSoWithExitOne) {
    // The window reports the failed save from beginQuit; the answer carries it with exit code 1,
    // and the quit still goes ahead.
    window.saveFailure = "无法保存设置文件“/app/ShutDown.Dat”：磁盘空间不足";
    EXPECT_EQ(run(RemoteVerb::Quit),
              (RemoteAnswer{1, "无法保存设置文件“/app/ShutDown.Dat”：磁盘空间不足\n"
                               "程序仍将退出，设置文件保持原样。"}));
    EXPECT_EQ(window.quit, 1);
}

TEST_F(RemoteCommandsTest, AnythingElseOnTheSocketChangesNothing) {
    writeFile(kDaily);
    const std::string before = *fs.content(kPath);
    // An unknown verb, a bare number, an out-of-range task number and an empty line all get the
    // same answer; the file is then compared byte for byte.
    for (const char* line : {"set Task1 RunOption 1\n", "7558\n", "start 9\n", "\n"})
        EXPECT_EQ(commands.answerLine(line), "| 不认识的命令\nend 2\n") << line;
    EXPECT_EQ(*fs.content(kPath), before);
    // A known line is answered in the same shape: the text after "| ", then "end" with the exit
    // code.
    EXPECT_EQ(commands.answerLine("start 1\n"), "| 任务一已启动。\nend 0\n");
}

TEST_F(RemoteCommandsTest, TheStoredStatusSaysNotRunning) {
    // RunState=1 lands in the Task1 section because kDaily ends there; with no program running,
    // this shows as a task that starts with the program.
    writeFile(std::string(kDaily) + "RunState=1\r\n");
    const ProgramStatus status = StoredStatus(config, clock);
    EXPECT_FALSE(status.running);
    EXPECT_EQ(StatusText(status),
              "Kelvaro 没有运行。\n"
              "任务一：每天，未启动，重启，程序启动时自动启动\n"
              "任务二：未设置，未启动\n");
}

TEST_F(RemoteCommandsTest, EachCommandSaysWhatItDid) {
    writeFile(kDaily);
    const struct {
        RemoteVerb verb;
        const char* text;
    } steps[] = {{RemoteVerb::Start, "任务一已启动。"},
                 {RemoteVerb::Pause, "任务一已暂停。"},
                 {RemoteVerb::Start, "任务一已启动。"},
                 {RemoteVerb::Stop, "任务一已停止。"}};
    // The steps run in order on one task, because pause needs a started task and the second start
    // needs the pause before it.
    for (const auto& step : steps) EXPECT_EQ(run(step.verb, 1), (RemoteAnswer{0, step.text}));
}

// The window's stop button is disabled while the task is paused, but the pause keeps it to
// be started again with the program: stopping it from the command line cancels that.
TEST_F(RemoteCommandsTest, StopCancelsAPausedTasksRestart) {
    writeFile(kDaily);
    run(RemoteVerb::Start, 1);
    run(RemoteVerb::Pause, 1);
    ASSERT_EQ(config.readInteger("Task1", "RunState", 0), 1);
    EXPECT_EQ(run(RemoteVerb::Stop, 1), (RemoteAnswer{0, "任务一已停止。"}));
    EXPECT_EQ(config.readInteger("Task1", "RunState", 1), 0);
    EXPECT_EQ(task(1).state, TaskRunWord::Stopped);
    EXPECT_FALSE(task(1).resumesOnStart);
    EXPECT_EQ(run(RemoteVerb::Stop, 1), (RemoteAnswer{kExitRefused, "任务一没有启动"}));
}

// Asked before and after the tick of each second, the next moment stays where it is and the
// time left is what remains until it.
TEST_F(RemoteCommandsTest, TheNextMomentHoldsStillWhereverInTheSecondItIsAsked) {
    writeFile(std::string(kDaily) + kDelay);
    // Starting at .500 puts the later samples at .800, after that second's tick, and at .200 of
    // the next second, before its tick.
    tickAtHalfSecond();
    run(RemoteVerb::Start, 1);
    run(RemoteVerb::Start, 2);
    std::set<std::string> nextLines[2];
    for (int second = 0; second < 90; ++second) {
        for (int step : {300, 400}) {  // 0.8 s, after this second's tick; 0.2 s, before the next
            clock.advanceMs(step);
            for (int number : {1, 2}) {
                const TaskStatus status = task(number);
                ASSERT_TRUE(status.next && status.secondsLeft);
                nextLines[number - 1].insert(formatDateTime(*status.next));
                // Time left is the whole seconds to next, truncated, measured from the clock as it
                // stands at each sample.
                EXPECT_EQ(*status.secondsLeft,
                          (toMilliseconds(*status.next) - clock.milliseconds()) / 1000);
            }
        }
        tickAtHalfSecond();
    }
    // Each set holding a single value shows that next never moved across 90 seconds of samples.
    EXPECT_EQ(nextLines[0], (std::set<std::string>{"2026-12-13 22:00:00"}));
    EXPECT_EQ(nextLines[1], (std::set<std::string>{"2026-12-13 12:02:00"}));
}

// Whatever the mode, the status names the moment the tick then fires at: a daily or weekly
// time in the second before it, a one-time moment and the end of a delay in their own.
TEST_F(RemoteCommandsTest, TheStatusNamesTheMomentTheTaskFiresAt) {
    const struct {
        const char* name;
        std::string section;
        // How far before the named moment the action is expected: one second for daily and weekly
        // times, none for one-time and delay tasks.
        int firedSecondsBefore;
    } cases[] = {
        {"daily", "TaskMode=1\r\nTaskMode1Time=12:00:05\r\n", 1},
        {"weekly", "TaskMode=2\r\nTaskMode2Sun=1\r\nTaskMode2SunTime=12:00:05\r\n", 1},
        {"one-time", "TaskMode=4\r\nTaskMode4Date=2026-12-13\r\nTaskMode4Time=12:00:05\r\n", 0},
        {"delay", "TaskMode=3\r\nTaskMode3Time=1\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("[Task1]\r\nTimeBeforeTip=0\r\n" + c.section);
        // Each case starts from the same moment, since the case before it moved the clock.
        clock.set(parseDateTime("2026-12-13 12:00:00").value());
        tickAtHalfSecond();
        actions.calls.clear();
        ASSERT_EQ(run(RemoteVerb::Start, 1).exitCode, 0);
        std::set<std::string> named;
        // The loop ends at the first action or after 120 seconds.
        for (int second = 0; second < 120 && actions.callsOf("action").empty(); ++second) {
            if (const auto next = task(1).next)
                named.insert(formatDateTime(
                    fromMilliseconds(toMilliseconds(*next) - c.firedSecondsBefore * 1000)));
            clock.advanceSeconds(1);
            engine.tick();
        }
        ASSERT_EQ(actions.callsOf("action").size(), 1u);
        // Every moment the status named, shifted back by firedSecondsBefore, equals the time of
        // the single action.
        EXPECT_EQ(named, (std::set<std::string>{actions.callsOf("action")[0].at}));
        // A task that did not stop itself is stopped, so the next case starts from a stopped task.
        if (engine.isRunning(TaskId::Task1)) engine.stopButtonClick(TaskId::Task1);
    }
}

// Without a mode the task has nothing to do, whatever RunOption holds: no action word in the
// text, "none" with code 0 and an empty word in the JSON.
TEST_F(RemoteCommandsTest, AnUnsetTaskNamesNoAction) {
    // Task1 has an action but no mode; Task2 has a mode number with no meaning, kept as modeCode 7
    // but shown as none.
    writeFile("[Task1]\r\nRunOption=2\r\n[Task2]\r\nTaskMode=7\r\n");
    for (const ProgramStatus& status : {commands.status(), StoredStatus(config, clock)}) {
        const std::string text = StatusText(status);
        EXPECT_NE(text.find("任务一：未设置，未启动\n"), std::string::npos) << text;
        EXPECT_NE(text.find("任务二：未设置，未启动\n"), std::string::npos) << text;
        const std::string json = StatusJson(status);
        EXPECT_NE(json.find("{\"task\":1,\"mode\":\"none\",\"modeCode\":0,\"state\":\"stopped\","
                            "\"action\":\"none\",\"actionCode\":0,\"actionWord\":\"\","),
                  std::string::npos)
            << json;
        EXPECT_NE(json.find("{\"task\":2,\"mode\":\"none\",\"modeCode\":7,\"state\":\"stopped\","
                            "\"action\":\"none\",\"actionCode\":0,\"actionWord\":\"\","),
                  std::string::npos)
            << json;
    }
}

}  // namespace
}  // namespace kelvaro
