// The tick across a clock set by hand or by time synchronisation, and across the machine's
// sleep: a delay counts awake time, a power action long after its moment is not carried
// out, and nothing fires twice.
#include "EngineFixture.h"

namespace kelvaro {
namespace {

using Call = RecordingTaskActions::Call;

class ClockChangeTest : public EngineFixture {
protected:
    // Seconds of awake time until task 1's action, ticking each second; -1 if none in `limit`.
    int secondsUntilAction(int limit) {
        for (int second = 1; second <= limit; ++second) {
            tickSeconds(1);
            if (!calls("action").empty()) return second;
        }
        return -1;
    }
};

// A wall clock set back held a delay back: the tick skipped every second before the one the
// task was started in (a 1-minute delay fired after 175 s with the clock set back 120 s, and
// had not fired after 75 s with the clock set back an hour).
TEST_F(ClockChangeTest, ADelayCountsAwakeTimeWhateverTheWallClockDoes) {
    const struct {
        const char* name;
        int setBySeconds;  // the wall clock set 10 s after the start
    } cases[] = {
        {"unchanged", 0},        {"set back 120 s", -120}, {"set back an hour", -3600},
        {"set forward 10 minutes", 600}, {"set back a day", -86400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        actions.calls.clear();
        writeFile("[Task1]\nTaskMode=3\nTaskMode3Time=1\nRunOption=6\n");
        clock.set(2024, 1, 1, 10, 0, 0, 500);
        engine.startButtonClick(TaskId::Task1);
        tickSeconds(10);
        clock.set(clock.now() + c.setBySeconds / 86400.0);
        EXPECT_EQ(secondsUntilAction(120), 50);  // the 60th second, as without the change
        EXPECT_FALSE(engine.isRunning(TaskId::Task1));
    }
}

TEST_F(ClockChangeTest, ADelayIgnoresTheMachinesSleepAndShowsWhatIsLeftAtOnce) {
    writeFile("[Task1]\nTaskMode=3\nTaskMode3Time=10\nRunOption=1\n");
    clock.set(2024, 1, 1, 10, 0, 0, 500);
    engine.startButtonClick(TaskId::Task1);
    tickSeconds(120);
    EXPECT_EQ(view.label(PanelLabel::DelayMinutes), "08");
    clock.sleepSeconds(3 * 3600);
    tickSeconds(1);  // the first tick after the wake-up
    EXPECT_EQ(view.label(PanelLabel::DelayMinutes), "07");
    EXPECT_EQ(view.label(PanelLabel::DelaySeconds), "59");
    EXPECT_EQ(engine.shownTimeLeft(), "00:07:59");
    EXPECT_TRUE(calls("action").empty());
}

// Carried out long after its moment, a power action would end the work the user started
// since: a laptop opened at 08:00 powered off because of a 23:00 task.
TEST_F(ClockChangeTest, APowerActionMoreThanAMinuteLateIsToldAsMissed) {
    const struct {
        int runOption;
        const char* word;
        bool power;
    } actionsByCode[] = {
        {1, "关机", true},  {2, "重启", true},  {3, "注销", true},   {4, "关机", true},
        {8, "睡眠", true},  {9, "休眠", true},  {10, "锁定", true},  {5, "运行", false},
        {6, "提示", false},
    };
    const struct {
        const char* name;
        int asleepSeconds;  // from 22:59:50
    } wakes[] = {{"30 s late", 40}, {"61 s late", 71}, {"3 hours late", 3 * 3600}};
    for (const TaskId task : kTaskIds) {
        for (const auto& action : actionsByCode) {
            for (const auto& wake : wakes) {
                SCOPED_TRACE(std::string(taskName(task)) + " " + action.word + " " + wake.name);
                actions.calls.clear();
                view.warnings.clear();
                writeFile("[" + taskSection(task) +
                          "]\nTaskMode=4\nTaskMode4Date=2026-12-13\nTaskMode4Time=23:00:00\n"
                          "TimeBeforeTip=0\nRunOption=" +
                          std::to_string(action.runOption) + "\n");
                clock.set(2026, 12, 13, 22, 59, 40, 500);
                engine.startButtonClick(task);
                tickSeconds(10);
                clock.sleepSeconds(wake.asleepSeconds);
                tickSeconds(1);
                const bool missed = action.power && wake.asleepSeconds > 70;
                EXPECT_FALSE(engine.isRunning(task));
                EXPECT_EQ(runState(taskSection(task)), 0);
                EXPECT_EQ(calls("action").size(), missed ? 0u : 1u);
                if (missed) {
                    ASSERT_EQ(view.warnings.size(), 1u);
                    EXPECT_EQ(view.warnings[0], std::string(taskName(task)) + "：" + action.word +
                                                    "（2026-12-13 23:00:00）因计算机睡眠或时间调整"
                                                    "而错过，没有执行。");
                } else {
                    EXPECT_TRUE(view.warnings.empty());
                }
                tickSeconds(120);
                EXPECT_EQ(calls("action").size(), missed ? 0u : 1u) << "never twice";
            }
        }
    }
}

// The moment as stored is what the user set; a delay has none, so it is the moment it came
// due on the wall clock.
TEST_F(ClockChangeTest, ADelayLateByMoreThanAMinuteOfAwakeTimeIsMissedToo) {
    writeFile("[Task2]\nTaskMode=3\nTaskMode3Time=1\nRunOption=2\n");
    clock.set(2024, 3, 7, 21, 30, 0, 500);
    engine.startButtonClick(TaskId::Task2);
    tickSeconds(10);
    clock.advanceSeconds(200);  // awake, but the program did not run (stopped, or hung)
    tickSeconds(1);
    EXPECT_TRUE(calls("action").empty());
    ASSERT_EQ(view.warnings.size(), 1u);
    EXPECT_EQ(view.warnings[0], "任务二：重启（2024-3-7 21:31:00）因计算机睡眠或时间调整而错过，没有执行。");
    EXPECT_FALSE(engine.isRunning(TaskId::Task2));
}

TEST_F(ClockChangeTest, DailyAndWeeklyServeASlotUpToAMinuteLateAndSkipOlderOnes) {
    const struct {
        const char* name;
        int asleepSeconds;  // from 07:59:00; the slot's tick is 07:59:59
        std::size_t served;
    } cases[] = {{"its tick 32 s late", 90, 1}, {"60 s late", 118, 1}, {"61 s late", 119, 0},
                 {"3 hours late", 3 * 3600, 0}};
    for (const char* section :
         {"TaskMode=1\nTaskMode1Time=08:00:00\n",
          "TaskMode=2\nTaskMode2Mon=1\nTaskMode2MonTime=08:00:00\n"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(section) + c.name);
            actions.calls.clear();
            writeFile(std::string("[Task1]\nRunOption=1\nTimeBeforeTip=0\n") + section);
            clock.set(2024, 1, 1, 7, 58, 0, 500);  // a Monday
            engine.startButtonClick(TaskId::Task1);
            tickSeconds(60);
            clock.sleepSeconds(c.asleepSeconds);
            tickSeconds(1);
            EXPECT_EQ(calls("action").size(), c.served);
            EXPECT_EQ(calls("notice").size(), c.served);
            EXPECT_TRUE(view.warnings.empty()) << "a daily or weekly slot is not told";
            EXPECT_TRUE(engine.isRunning(TaskId::Task1));
            engine.stopButtonClick(TaskId::Task1);
        }
    }
}

TEST_F(ClockChangeTest, AClockSetBackOverAMomentThatFiredDoesNotFireItAgain) {
    writeFile(
        "[Task1]\nTaskMode=1\nTaskMode1Time=08:00:00\nTimeBeforeTip=1\n"
        "[Task2]\nTaskMode=2\nTaskMode2Mon=1\nTaskMode2MonTime=08:00:00\nTimeBeforeTip=1\n");
    clock.set(2024, 1, 1, 7, 58, 0, 500);
    engine.startButtonClick(TaskId::Task1);
    engine.startButtonClick(TaskId::Task2);
    tickUntil("2024-1-1 08:00:30");
    ASSERT_EQ(actions.calls.size(), 4u);
    for (int setBack : {-40, -120, -600}) {
        clock.set(2024, 1, 1, 8, 0, 30, 500);
        clock.set(clock.now() + setBack / 86400.0);
        tickUntil("2024-1-1 08:00:30");
    }
    EXPECT_EQ(actions.calls.size(), 4u);
}

// A task started at 10:00 still serves 09:30 when the clock is then set back to 09:00.
TEST_F(ClockChangeTest, ATaskStartedBeforeTheClockWasSetBackStillTicks) {
    writeFile("[Task1]\nTaskMode=1\nTaskMode1Time=09:30:00\nTimeBeforeTip=0\n");
    clock.set(2024, 1, 1, 10, 0, 0, 500);
    engine.startButtonClick(TaskId::Task1);
    tickSeconds(5);
    clock.set(2024, 1, 1, 9, 0, 0, 500);
    tickUntil("2024-1-1 09:31:00");
    EXPECT_EQ(actions.calls, (std::vector<Call>{{"action", "Task1", "2024-1-1 09:29:59"},
                                                {"notice", "Task1", "2024-1-1 09:29:59"}}));
}

}  // namespace
}  // namespace kelvaro
