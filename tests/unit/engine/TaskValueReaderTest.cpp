// Stored values a task needs that do not read: warned about once, and only that task waits.
#include "EngineFixture.h"
#include "core/engine/TaskValueReader.h"

namespace kelvaro {
namespace {

// A megabyte of a damaged value is quoted by its beginning only.
TEST(TaskValueReaderTest, AWarningQuotesALongValueCut) {
    // 1 << 20 is 1048576 nines: the warning quotes the first 40 of them, an ellipsis and the full
    // byte count.
    MemoryFileSystem fs;
    ConfigFile config{fs, "/app/ShutDown.Dat"};
    RecordingMainView view;
    TaskValueReader values{config, view};
    values.report(BadStoredValue(TaskId::Task2, "TaskMode1Time", std::string(1 << 20, '9')));
    ASSERT_EQ(view.warnings.size(), 1u);
    EXPECT_EQ(view.warnings[0],
              "任务二的配置项 TaskMode1Time 的值“" + std::string(40, '9') +
                  "…”（共 1048576 个字节）无法识别，在它被修正之前该任务不会计时。"
                  "请通过“设置任务...”重新设置该任务。");
}

TEST(TaskValueReaderTest, ABadValueIsReportedOnceUntilItReadsOrTheTaskStarts) {
    MemoryFileSystem fs;
    ConfigFile config{fs, "/app/ShutDown.Dat"};
    RecordingMainView view;
    TaskValueReader values{config, view};
    // lead throws BadStoredValue when TimeBeforeTip does not read; the lambda reports it as a
    // caller would and returns -1 to mark the failed read.
    const auto lead = [&] {
        try {
            return values.lead(TaskId::Task1);
        } catch (const BadStoredValue& bad) {
            values.report(bad);
            return -1;
        }
    };
    struct Step {
        const char* file;
        bool forget;  // the user starts the task first
        int lead;
        std::size_t warnings;
    };
    // Each step rewrites the file before reading. Step 3 reads Task1's 5 although Task2 holds a
    // bad value, and that good read lets the next bad value warn again; step 5 calls forgetReports
    // first, as a start does, so the same bad value warns a third time.
    const Step steps[] = {
        {"[Task1]\nTimeBeforeTip=five\n", false, -1, 1},
        {"[Task1]\nTimeBeforeTip=five\n", false, -1, 1},  // told once
        {"[Task2]\nTimeBeforeTip=five\n[Task1]\nTimeBeforeTip=5\n", false, 5, 1},
        {"[Task1]\nTimeBeforeTip=six\n", false, -1, 2},  // read well in between: told again
        {"[Task1]\nTimeBeforeTip=six\n", true, -1, 3},   // a start asks again
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.file);
        fs.setFile("/app/ShutDown.Dat", step.file);
        if (step.forget) values.forgetReports(TaskId::Task1);
        EXPECT_EQ(lead(), step.lead);
        EXPECT_EQ(view.warnings.size(), step.warnings);
    }
    ASSERT_FALSE(view.warnings.empty());
    EXPECT_EQ(view.warnings.back(),
              "任务一的配置项 TimeBeforeTip 的值“six”无法识别，在它被修正之前该任务不会计时。"
              "请通过“设置任务...”重新设置该任务。");
}

class UnreadableValueTest : public EngineFixture {
protected:
    UnreadableValueTest() { clock.set(2024, 1, 1, 7, 50, 0, 500); }  // a Monday
};

// Both tasks start on good values, then Task1's value is damaged and RunState=0 is written behind
// the engine's back. By 08:05 Task1's 08:00 action has not fired, one warning names task one and
// the key, Task1 still counts as running, and Task2's 30-minute delay started at 07:50 shows 15
// minutes left.
TEST_F(UnreadableValueTest, AnUnreadableValueIsReportedOnceAndOnlyItsTaskWaits) {
    struct Case {
        std::string good;
        std::string bad;
        std::string key;
    };
    const std::string daily = "TaskMode=1\nTimeBeforeTip=5\nTaskMode1Time=";
    const std::string weekly = "TaskMode=2\nTaskMode2Mon=1\nTaskMode2MonTime=";
    const std::string oneTime = "TaskMode=4\nTaskMode4Time=08:00:00\nTaskMode4Date=";
    const Case cases[] = {
        {daily + "08:00:00\n", daily + "25:00:00\n", "TaskMode1Time"},
        {daily + "08:00:00\n", "TaskMode=1\nTaskMode1Time=08:00:00\nTimeBeforeTip=five\n",
         "TimeBeforeTip"},
        {weekly + "08:00:00\n", weekly + "eight\n", "TaskMode2MonTime"},
        {oneTime + "2024-1-1\n", oneTime + "2024/1/1\n", "TaskMode4Date"},
        // An action that does not read is none at all: the task waits, told once.
        {daily + "08:00:00\n", daily + "08:00:00\nRunOption=提示\n", "RunOption"},
    };
    // Task2 runs a 30-minute delay beside every case, showing that only the damaged task waits.
    const std::string witness = "[Task2]\nTaskMode=3\nTaskMode3Time=30\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        actions.calls.clear();
        view.warnings.clear();
        clock.set(2024, 1, 1, 7, 50, 0, 500);
        writeFile("[Task1]\n" + c.good + witness);
        engine.startButtonClick(TaskId::Task1);
        engine.startButtonClick(TaskId::Task2);
        writeFile("[Task1]\n" + c.bad + witness + "RunState=0\n");
        tickUntil("2024-1-1 08:05:00");
        // Showing Task1's panel adds no second warning.
        engine.taskSwitchChosen(TaskId::Task1);
        ASSERT_EQ(view.warnings.size(), 1u);
        EXPECT_NE(view.warnings[0].find("任务一"), std::string::npos);
        EXPECT_NE(view.warnings[0].find(c.key), std::string::npos);
        EXPECT_TRUE(calls("action").empty());
        EXPECT_EQ(engine.delayCountdown(TaskId::Task2), std::make_pair(15, 0));
        EXPECT_TRUE(engine.isRunning(TaskId::Task1));

        engine.stopButtonClick(TaskId::Task1);
        EXPECT_FALSE(engine.isRunning(TaskId::Task1));
        // Stopping writes RunState 0 and enables row 1's start button again.
        EXPECT_EQ(runState("Task1"), 0);
        EXPECT_TRUE(view.rows[1].startEnabled);

        // While the value is still bad a start is refused; a start forgets earlier reports, so the
        // warning comes a second time, and no message box appears.
        engine.startButtonClick(TaskId::Task1);  // refused, and told again
        EXPECT_FALSE(engine.isRunning(TaskId::Task1));
        EXPECT_EQ(view.warnings.size(), 2u);
        EXPECT_TRUE(view.messages.empty());

        writeFile("[Task1]\n" + c.good + witness);  // mended by hand: ticks again
        // Ten seconds before 08:00 the mended task is started, and its action fires once by
        // 08:00:05.
        clock.set(2024, 1, 1, 7, 59, 50, 500);
        engine.startButtonClick(TaskId::Task1);
        tickUntil("2024-1-1 08:00:05");
        EXPECT_EQ(calls("action").size(), 1u);
        engine.stopButtonClick(TaskId::Task1);
        engine.stopButtonClick(TaskId::Task2);
    }
}

// The task waits for the value to be mended but stays to be started with the program:
// RunState is the user's, and a damaged value is no request to stop.
TEST_F(UnreadableValueTest, UnreadableValuesAtStartAndRestore) {
    struct Case {
        std::string section;
        std::string key;
        std::string line;
    };
    // Restoring with RunState=1 leaves a damaged task stopped but keeps RunState 1, and the status
    // line shows the stored text as it stands. A missing time is not damage, so that case starts
    // and warns about nothing. With RunOption=six the line uses power-off's word, the word an
    // unknown action reads as.
    const Case cases[] = {
        {"TaskMode=1\nTaskMode1Time=8h\n", "TaskMode1Time", " 状态：未启动，每天的 8h 关机"},
        {"TaskMode=3\nTaskMode3Time=ten\n", "TaskMode3Time", " 状态：未启动，延时 ten 分钟后关机"},
        {"TaskMode=4\nTaskMode4Date=2024-13-1\nTaskMode4Time=08:00:00\n", "TaskMode4Date",
         " 状态：未启动，2024-13-1 08:00:00 关机"},
        {"TaskMode=4\nTaskMode4Date=2024-1-2\n", "TaskMode4Date", ""},  // time missing: fine
        {"TaskMode=1\nTaskMode1Time=08:00:00\nRunOption=six\n", "RunOption",
         " 状态：未启动，每天的 08时00分00秒 关机"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        view.warnings.clear();
        writeFile("[Task1]\n" + c.section + "RunState=1\n");
        engine.RestoreTaskState(TaskId::Task1);
        if (c.line.empty()) {
            EXPECT_TRUE(engine.isRunning(TaskId::Task1));
            EXPECT_TRUE(view.warnings.empty());
            engine.stopButtonClick(TaskId::Task1);
            continue;
        }
        EXPECT_FALSE(engine.isRunning(TaskId::Task1));
        EXPECT_EQ(runState("Task1"), 1);
        EXPECT_EQ(view.rows[1].statusLine, c.line);
        ASSERT_EQ(view.warnings.size(), 1u);
        EXPECT_NE(view.warnings[0].find(c.key), std::string::npos);
        // Showing the panel and two more ticks add no second warning.
        engine.taskSwitchChosen(TaskId::Task1);
        tickSeconds(2);
        EXPECT_EQ(view.warnings.size(), 1u);
    }
}

}  // namespace
}  // namespace kelvaro
