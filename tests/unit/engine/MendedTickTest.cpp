// The tick where a plain once-a-second reading would miss, double or stall.
#include <random>

#include "EngineFixture.h"

namespace kelvaro {
namespace {

using Call = RecordingTaskActions::Call;

class MendedTickTest : public EngineFixture {
protected:
    MendedTickTest() { clock.set(2024, 1, 1, 7, 50, 0, 500); }  // a Monday
};

TEST_F(MendedTickTest, LayingOutThePanelNeitherStepsNorFires) {
    writeFile(
        "[Task1]\nTaskMode=3\nTaskMode3Time=10\n"
        "[Task2]\nTaskMode=1\nTaskMode1Time=08:00:00\n");
    engine.Task2StartButtonClick();
    engine.Task1StartButtonClick();
    tickSeconds(5);
    for (int i = 0; i < 3; ++i) {
        engine.Task2RadioClick();
        engine.Task1LabelShowClick();
        engine.Task2LabelShowClick();
    }
    EXPECT_EQ(engine.delayCountdown(TaskId::Task1), std::make_pair(9, 55));

    clock.set(2024, 1, 1, 7, 59, 59, 100);  // the daily task's last second, before its tick
    engine.Task2RadioClick();
    EXPECT_TRUE(calls("action").empty());
    EXPECT_EQ(view.label(PanelLabel::MTLastTime), "00时00分00秒");
    engine.TaskTimerTimer();
    for (int i = 0; i < 3; ++i) engine.Task2LabelShowClick();
    clock.advanceMs(800);
    engine.TaskTimerTimer();  // a second tick in the same second
    EXPECT_EQ(engine.delayCountdown(TaskId::Task1), std::make_pair(9, 54));  // one step per second
    EXPECT_EQ(calls("action"), (std::vector<Call>{{"action", "Task2", "2024-1-1 07:59:59"}}));
}

TEST_F(MendedTickTest, ALateTickPlaysTheSecondsItSkipped) {
    struct Case {
        int late;                       // seconds from one tick to the next
        std::size_t fired;              // tips and actions of the daily task
        std::pair<int, int> countdown;  // of a 2-minute delay, right after the late tick
    };
    const Case cases[] = {
        {2, 1, {1, 48}},   // the daily task's second still to come
        {10, 1, {1, 40}},  // its second skipped
        {61, 1, {0, 49}},  // sixty seconds skipped: all made up
        {62, 0, {1, 49}},  // sixty-one: nothing made up, one step
        {600, 0, {1, 49}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.late);
        actions.calls.clear();
        writeFile(
            "[Task1]\nTaskMode=1\nTaskMode1Time=08:00:00\nTimeBeforeTip=0\n"
            "[Task2]\nTaskMode=3\nTaskMode3Time=2\n");
        clock.set(2024, 1, 1, 7, 59, 40, 500);
        engine.Task1StartButtonClick();
        engine.Task2StartButtonClick();
        tickSeconds(10);  // 07:59:50
        clock.advanceSeconds(c.late);
        engine.TaskTimerTimer();
        EXPECT_EQ(engine.delayCountdown(TaskId::Task2), c.countdown);
        tickUntil("2024-1-1 08:01:10");
        EXPECT_EQ(calls("action").size(), c.fired);
        EXPECT_EQ(calls("notice").size(), c.fired);
        engine.Task1StopButtonClick();
        engine.Task2StopButtonClick();
    }
}

// Ticks land anywhere in a second, now and then a few seconds late or twice in one second.
TEST_F(MendedTickTest, AJitteredClockOverManyDaysNeitherMissesNorDoubles) {
    writeFile(
        "[Task1]\nTaskMode=1\nTaskMode1Time=08:00:00\n"
        "[Task2]\nTaskMode=2\nTimeBeforeTip=10\n"
        "TaskMode2Mon=1\nTaskMode2MonTime=23:59:59\n"
        "TaskMode2Wed=1\nTaskMode2WedTime=12:00:00\n"
        "TaskMode2Sat=1\nTaskMode2SatTime=00:00:00\n");
    clock.set(2024, 1, 1, 0, 0, 0, 500);
    engine.Task1StartButtonClick();
    engine.Task2StartButtonClick();
    std::mt19937 random(20240101);
    std::uniform_int_distribution<int> jitter(-450, 450);
    std::uniform_int_distribution<int> late(1, 4000);
    const std::int64_t end = toMilliseconds(encodeDate(2024, 1, 15));
    while (clock.milliseconds() < end) {
        const int step = 1000 + jitter(random);
        clock.advanceMs(step + (late(random) == 1 ? late(random) : 0));
        engine.TaskTimerTimer();
    }
    std::map<std::string, std::vector<std::string>> seen;  // "what task" -> clock dates
    for (const Call& call : actions.calls)
        seen[call.what + " " + call.task].push_back(call.at.substr(0, call.at.find(' ')));
    std::vector<std::string> days;
    for (int day = 1; day <= 14; ++day) days.push_back("2024-1-" + std::to_string(day));
    EXPECT_EQ(seen["action Task1"], days);
    EXPECT_EQ(seen["notice Task1"], days);
    // Monday 23:59:59, Wednesday 12:00:00, Saturday 00:00:00 (fired late on Friday and
    // announced on Friday evening).
    const std::vector<std::string> weekly = {"2024-1-1", "2024-1-3",  "2024-1-5",
                                             "2024-1-8", "2024-1-10", "2024-1-12"};
    EXPECT_EQ(seen["action Task2"], weekly);
    EXPECT_EQ(seen["notice Task2"], weekly);
}

TEST_F(MendedTickTest, DaylightSavingChanges) {
    writeFile("[Task1]\nTaskMode=1\nTaskMode1Time=02:30:00\n");
    clock.set(2024, 10, 27, 1, 50, 0, 500);
    engine.Task1StartButtonClick();
    tickUntil("2024-10-27 02:59:59");
    clock.set(2024, 10, 27, 2, 0, 0, 500);  // the hour is repeated
    tickUntil("2024-10-27 03:10:00");
    EXPECT_EQ(actions.calls, (std::vector<Call>{{"notice", "Task1", "2024-10-27 02:24:59"},
                                                {"action", "Task1", "2024-10-27 02:29:59"}}));

    actions.calls.clear();
    clock.set(2025, 3, 30, 1, 50, 0, 500);
    engine.TaskTimerTimer();
    tickUntil("2025-3-30 01:59:59");
    clock.advanceSeconds(3601);  // 02:00 becomes 03:00: the slot lies in the skipped hour
    tickUntil("2025-3-31 02:30:00");
    EXPECT_EQ(actions.calls, (std::vector<Call>{{"notice", "Task1", "2025-3-31 02:24:59"},
                                                {"action", "Task1", "2025-3-31 02:29:59"}}));
}

TEST_F(MendedTickTest, APausedTaskShowsItsStateNotTheOtherTasksDigits) {
    writeFile(
        "[Task1]\nTaskMode=1\nTaskMode1Time=09:00:00\n"
        "[Task2]\nTaskMode=1\nTaskMode1Time=10:00:00\n");
    engine.Task2StartButtonClick();
    engine.PauseTask(TaskId::Task2);
    EXPECT_EQ(runState("Task2"), 1);
    EXPECT_EQ(view.label(PanelLabel::MTLastTime), "已暂停");
    engine.Task1StartButtonClick();
    tickSeconds(1);
    EXPECT_EQ(view.label(PanelLabel::MTHour), "01");
    engine.Task2RadioClick();
    EXPECT_EQ(view.label(PanelLabel::MTLastTime), "已暂停");  // as its row says
    EXPECT_EQ(view.label(PanelLabel::MTHour), "00");
    EXPECT_EQ(view.label(PanelLabel::MTMin), "00");
    EXPECT_EQ(view.label(PanelLabel::MTOwnTime), "10:00:00");
}

TEST_F(MendedTickTest, AnUnreadableValueIsReportedOnceAndOnlyItsTaskWaits) {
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
    };
    const std::string witness = "[Task2]\nTaskMode=3\nTaskMode3Time=30\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        actions.calls.clear();
        view.warnings.clear();
        clock.set(2024, 1, 1, 7, 50, 0, 500);
        writeFile("[Task1]\n" + c.good + witness);
        engine.Task1StartButtonClick();
        engine.Task2StartButtonClick();
        writeFile("[Task1]\n" + c.bad + witness + "RunState=0\n");
        tickUntil("2024-1-1 08:05:00");
        engine.Task1RadioClick();
        ASSERT_EQ(view.warnings.size(), 1u);
        EXPECT_NE(view.warnings[0].find("任务一"), std::string::npos);
        EXPECT_NE(view.warnings[0].find(c.key), std::string::npos);
        EXPECT_TRUE(calls("action").empty());
        EXPECT_EQ(engine.delayCountdown(TaskId::Task2), std::make_pair(15, 0));
        EXPECT_TRUE(engine.isRunning(TaskId::Task1));

        engine.Task1StopButtonClick();
        EXPECT_FALSE(engine.isRunning(TaskId::Task1));
        EXPECT_EQ(runState("Task1"), 0);
        EXPECT_TRUE(view.rows[1].startEnabled);

        engine.Task1StartButtonClick();  // refused, and told again
        EXPECT_FALSE(engine.isRunning(TaskId::Task1));
        EXPECT_EQ(view.warnings.size(), 2u);
        EXPECT_TRUE(view.messages.empty());

        writeFile("[Task1]\n" + c.good + witness);  // mended by hand: ticks again
        clock.set(2024, 1, 1, 7, 59, 50, 500);
        engine.Task1StartButtonClick();
        tickUntil("2024-1-1 08:00:05");
        EXPECT_EQ(calls("action").size(), 1u);
        engine.Task1StopButtonClick();
        engine.Task2StopButtonClick();
    }
}

TEST_F(MendedTickTest, UnreadableValuesAtStartAndRestore) {
    struct Case {
        std::string section;
        std::string key;
        std::string line;
    };
    const Case cases[] = {
        {"TaskMode=1\nTaskMode1Time=8h\n", "TaskMode1Time", " 状态：未启动，每天的 8h 关机"},
        {"TaskMode=3\nTaskMode3Time=ten\n", "TaskMode3Time", " 状态：未启动，延时 ten 分钟后关机"},
        {"TaskMode=4\nTaskMode4Date=2024-13-1\nTaskMode4Time=08:00:00\n", "TaskMode4Date",
         " 状态：未启动，2024-13-1 08:00:00 关机"},
        {"TaskMode=4\nTaskMode4Date=2024-1-2\n", "TaskMode4Date", ""},  // time missing: fine
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        view.warnings.clear();
        writeFile("[Task1]\n" + c.section + "RunState=1\n");
        engine.RestoreTaskState(TaskId::Task1);
        if (c.line.empty()) {
            EXPECT_TRUE(engine.isRunning(TaskId::Task1));
            EXPECT_TRUE(view.warnings.empty());
            engine.Task1StopButtonClick();
            continue;
        }
        EXPECT_FALSE(engine.isRunning(TaskId::Task1));
        EXPECT_EQ(runState("Task1"), 0);
        EXPECT_EQ(view.rows[1].statusLine, c.line);
        ASSERT_EQ(view.warnings.size(), 1u);
        EXPECT_NE(view.warnings[0].find(c.key), std::string::npos);
        engine.Task1RadioClick();
        tickSeconds(2);
        EXPECT_EQ(view.warnings.size(), 1u);
    }
}

}  // namespace
}  // namespace kelvaro
