// The tick where a plain once-a-second reading would miss, double or stall.
#include <algorithm>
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
    engine.startButtonClick(TaskId::Task2);
    engine.startButtonClick(TaskId::Task1);
    tickSeconds(5);
    for (int i = 0; i < 3; ++i) {
        engine.taskSwitchChosen(TaskId::Task2);
        engine.statusLineClicked(TaskId::Task1);
        engine.statusLineClicked(TaskId::Task2);
    }
    EXPECT_EQ(engine.delayCountdown(TaskId::Task1), std::make_pair(9, 55));

    clock.set(2024, 1, 1, 7, 59, 59, 100);  // the daily task's last second, before its tick
    engine.taskSwitchChosen(TaskId::Task2);
    EXPECT_TRUE(calls("action").empty());
    EXPECT_EQ(view.label(PanelLabel::DailyTimeLeft), "00时00分00秒");
    engine.tick();
    for (int i = 0; i < 3; ++i) engine.statusLineClicked(TaskId::Task2);
    clock.advanceMs(800);
    engine.tick();  // a second tick in the same second
    EXPECT_EQ(engine.delayCountdown(TaskId::Task1), std::make_pair(9, 54));  // one step per second
    EXPECT_EQ(calls("action"), (std::vector<Call>{{"action", "Task2", "2024-1-1 07:59:59"}}));
}

TEST_F(MendedTickTest, ALateTickPlaysTheSecondsItSkipped) {
    struct Case {
        int late;                       // seconds from one tick to the next
        std::size_t fired;              // tips and actions of the daily task
        std::pair<int, int> countdown;  // of a 2-minute delay, right after the late tick
    };
    // The delay counts the time awake, however late its ticks come.
    const Case cases[] = {
        {2, 1, {1, 48}},   // the daily task's second still to come
        {10, 1, {1, 40}},  // its second skipped
        {61, 1, {0, 49}},  // sixty seconds skipped: all made up
        {62, 1, {0, 48}},  // sixty-one: the last sixty made up, the daily second among them
        {600, 0, {0, 0}},  // the daily second more than a minute back: skipped
    };
    const auto ofTask1 = [&](const char* what) {
        return std::ranges::count(calls(what), std::string("Task1"), &Call::task);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.late);
        actions.calls.clear();
        writeFile(
            "[Task1]\nTaskMode=1\nTaskMode1Time=08:00:00\nTimeBeforeTip=0\n"
            "[Task2]\nTaskMode=3\nTaskMode3Time=2\n");
        clock.set(2024, 1, 1, 7, 59, 40, 500);
        engine.startButtonClick(TaskId::Task1);
        engine.startButtonClick(TaskId::Task2);
        tickSeconds(10);  // 07:59:50
        clock.advanceSeconds(c.late);
        engine.tick();
        EXPECT_EQ(engine.delayCountdown(TaskId::Task2), c.countdown);
        tickUntil("2024-1-1 08:01:10");
        EXPECT_EQ(ofTask1("action"), c.fired);
        EXPECT_EQ(ofTask1("notice"), c.fired);
        engine.stopButtonClick(TaskId::Task1);
        engine.stopButtonClick(TaskId::Task2);
    }
}

TEST_F(MendedTickTest, AfterTheMachineWakesDailyAndWeeklyTasksGoOn) {
    // Monday 2024-1-1; the weekly task is on Monday and Tuesday at 08:00.
    writeFile(
        "[Task1]\nTaskMode=1\nTaskMode1Time=08:00:00\nTimeBeforeTip=0\n"
        "[Task2]\nTaskMode=2\nTaskMode2Mon=1\nTaskMode2MonTime=08:00:00\n"
        "TaskMode2Tue=1\nTaskMode2TueTime=08:00:00\nTimeBeforeTip=0\n");
    engine.startButtonClick(TaskId::Task1);
    engine.startButtonClick(TaskId::Task2);
    tickSeconds(60);
    clock.set(2024, 1, 1, 15, 30, 0, 500);  // asleep from 07:51 to 15:30
    engine.tick();
    EXPECT_TRUE(calls("action").empty()) << "missed seconds are not made up";
    EXPECT_TRUE(engine.isRunning(TaskId::Task1));
    EXPECT_TRUE(engine.isRunning(TaskId::Task2));
    tickUntil("2024-1-2 08:00:05");
    EXPECT_EQ(calls("action"), (std::vector<Call>{{"action", "Task1", "2024-1-2 07:59:59"},
                                                  {"action", "Task2", "2024-1-2 07:59:59"}}));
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
    engine.startButtonClick(TaskId::Task1);
    engine.startButtonClick(TaskId::Task2);
    std::mt19937 random(20240101);
    std::uniform_int_distribution<int> jitter(-450, 450);
    std::uniform_int_distribution<int> late(1, 4000);
    const std::int64_t end = toMilliseconds(encodeDate(2024, 1, 15));
    while (clock.milliseconds() < end) {
        const int step = 1000 + jitter(random);
        clock.advanceMs(step + (late(random) == 1 ? late(random) : 0));
        engine.tick();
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
    engine.startButtonClick(TaskId::Task1);
    tickUntil("2024-10-27 02:59:59");
    clock.set(2024, 10, 27, 2, 0, 0, 500);  // the hour is repeated
    tickUntil("2024-10-27 03:10:00");
    EXPECT_EQ(actions.calls, (std::vector<Call>{{"notice", "Task1", "2024-10-27 02:24:59"},
                                                {"action", "Task1", "2024-10-27 02:29:59"}}));

    actions.calls.clear();
    clock.set(2025, 3, 30, 1, 50, 0, 500);
    engine.tick();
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
    engine.startButtonClick(TaskId::Task2);
    engine.PauseTask(TaskId::Task2);
    EXPECT_EQ(runState("Task2"), 1);
    EXPECT_EQ(view.label(PanelLabel::DailyTimeLeft), "已暂停");
    engine.startButtonClick(TaskId::Task1);
    tickSeconds(1);
    EXPECT_EQ(view.label(PanelLabel::DailyHours), "01");
    engine.taskSwitchChosen(TaskId::Task2);
    EXPECT_EQ(view.label(PanelLabel::DailyTimeLeft), "已暂停");  // as its row says
    EXPECT_EQ(view.label(PanelLabel::DailyHours), "00");
    EXPECT_EQ(view.label(PanelLabel::DailyMinutes), "00");
    EXPECT_EQ(view.label(PanelLabel::DailyTime), "10:00:00");
}

}  // namespace
}  // namespace kelvaro
