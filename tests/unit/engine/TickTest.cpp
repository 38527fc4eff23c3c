/*
 * Drives the engine's tick against a set clock and checks when each mode's tip (the "notice" call)
 * and action fire, what the countdown labels read, how the two tasks are ordered and what a
 * missing settings file does. EngineFixture supplies the clock, file system, view, recorded
 * actions and journal; startTask1 writes Task1's section and presses its start button. Each Call
 * records what was called, for which task and at which clock reading, so expectations compare
 * whole call lists.
 */
#include "EngineFixture.h"

namespace kelvaro {
namespace {

using Call = RecordingTaskActions::Call;

class TickTest : public EngineFixture {
protected:
    // Starts task 1 with the given settings at the given moment, half a second in.
    void startTask1(const std::string& section, int hour, int minute, int second, int day = 1) {
        writeFile("[Task1]\n" + section);
        clock.set(2024, 1, day, hour, minute, second, 500);  // 2024-1-1 is a Monday
        engine.startButtonClick(TaskId::Task1);
    }
};

// With no TimeBeforeTip the tip comes five minutes ahead: for 08:00:00 the notice is at 07:54:59
// and the action at 07:59:59, both in the tick one second before the exact moment. The task stays
// started, and the labels at once count toward the next day.
TEST_F(TickTest, DailyTipAndActionComeOnceAndTheTaskStaysStarted) {
    startTask1("TaskMode=1\nTaskMode1Time=08:00:00\n", 7, 50, 0);
    tickUntil("2024-1-1 08:00:00");
    EXPECT_EQ(actions.calls, (std::vector<Call>{{"notice", "Task1", "2024-1-1 07:54:59"},
                                                {"action", "Task1", "2024-1-1 07:59:59"}}));
    EXPECT_TRUE(engine.isRunning(TaskId::Task1));
    EXPECT_EQ(view.label(PanelLabel::DailyTimeLeft), "23时59分59秒");
    EXPECT_EQ(view.label(PanelLabel::DailyHours), "23");
    tickSeconds(86400);  // the next day comes due again
    EXPECT_EQ(calls("action").size(), 2u);
    EXPECT_EQ(calls("action")[1].at, "2024-1-2 07:59:59");
}

TEST_F(TickTest, TipAndActionAcrossMidnight) {
    struct Case {
        const char* name;
        std::string section;
        std::vector<Call> expected;
    };
    // Each case starts Monday at 23:50. A Tuesday 00:00:00 action falls in Monday's last second,
    // one second early like daily ones; Monday's 00:03 and Monday's 00:00:00 are already past and
    // are not taken for Tuesday's, and Wednesday's lies beyond 00:10.
    const Case cases[] = {
        {"daily 00:03:00: tip the evening before",
         "TaskMode=1\nTaskMode1Time=00:03:00\n",
         {{"notice", "Task1", "2024-1-1 23:57:59"}, {"action", "Task1", "2024-1-2 00:02:59"}}},
        {"weekly Tuesday 00:03:00: tip the evening before, as daily",
         "TaskMode=2\nTaskMode2Tue=1\nTaskMode2TueTime=00:03:00\n",
         {{"notice", "Task1", "2024-1-1 23:57:59"}, {"action", "Task1", "2024-1-2 00:02:59"}}},
        {"weekly Tuesday 00:00:00: fires in the last second of Monday",
         "TaskMode=2\nTaskMode2Tue=1\nTaskMode2TueTime=00:00:00\n",
         {{"notice", "Task1", "2024-1-1 23:54:59"}, {"action", "Task1", "2024-1-1 23:59:59"}}},
        {"weekly Monday 00:03:00 and Tuesday 00:03:00: only Tuesday's is ahead",
         "TaskMode=2\nTaskMode2Mon=1\nTaskMode2MonTime=00:03:00\n"
         "TaskMode2Tue=1\nTaskMode2TueTime=00:03:00\n",
         {{"notice", "Task1", "2024-1-1 23:57:59"}, {"action", "Task1", "2024-1-2 00:02:59"}}},
        {"weekly Wednesday 00:03:00 is not announced on Monday night",
         "TaskMode=2\nTaskMode2Wed=1\nTaskMode2WedTime=00:03:00\n",
         {}},
        {"weekly Monday 00:00:00 is not Tuesday's", "TaskMode=2\nTaskMode2Mon=1\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        actions.calls.clear();
        startTask1(c.section, 23, 50, 0);
        tickUntil("2024-1-2 00:10:00");
        EXPECT_EQ(actions.calls, c.expected);
        engine.stopButtonClick(TaskId::Task1);
    }
}

// A lead of 60 minutes or more gives no notice in the daily, weekly or one-time mode, while the
// action still fires once.
TEST_F(TickTest, ALeadOfAnHourOrMoreNeverGivesATip) {
    const std::string sections[] = {
        "TaskMode=1\nTaskMode1Time=12:00:00\n",
        "TaskMode=2\nTaskMode2Mon=1\nTaskMode2MonTime=12:00:00\n",
        "TaskMode=4\nTaskMode4Date=2024-1-1\nTaskMode4Time=12:00:00\n",
    };
    for (const char* lead : {"60", "61", "100"}) {
        for (const auto& section : sections) {
            SCOPED_TRACE(section + lead);
            actions.calls.clear();
            startTask1(section + "TimeBeforeTip=" + lead + "\n", 9, 30, 0);
            tickUntil("2024-1-1 12:00:05");
            EXPECT_EQ(calls("notice").size(), 0u);
            EXPECT_EQ(calls("action").size(), 1u);
            engine.stopButtonClick(TaskId::Task1);
        }
    }
}

TEST_F(TickTest, DelayCountsTicks) {
    struct Case {
        int minutes;
        int tipTick;  // 0: none
        int actionTick;
    };
    // For the 1-minute and the 5-minute delay the 5-minute lead is not shorter than the delay, so
    // neither tips; the 10-minute delay tips at tick 300, when 600 - 300 seconds leave 05:00, and
    // acts at tick 600.
    for (const Case c : {Case{1, 0, 60}, Case{10, 300, 600}, Case{5, 0, 300}}) {
        SCOPED_TRACE(c.minutes);
        actions.calls.clear();
        startTask1("TaskMode=3\nTimeBeforeTip=5\nTaskMode3Time=" + std::to_string(c.minutes) + "\n",
                   10, 0, 0);
        std::vector<std::string> digits;
        for (int tick = 1; tick <= c.actionTick; ++tick) {
            tickSeconds(1);
            EXPECT_EQ(calls("notice").size(), c.tipTick != 0 && tick >= c.tipTick ? 1u : 0u)
                << tick;
            EXPECT_EQ(calls("action").size(), tick == c.actionTick ? 1u : 0u) << tick;
            // A delay fires once and then stops, so the task runs only up to the action's tick.
            EXPECT_EQ(engine.isRunning(TaskId::Task1), tick < c.actionTick);
            digits.push_back(view.label(PanelLabel::DelayMinutes) + ":" + view.label(PanelLabel::DelaySeconds));
        }
        // After tick 1 of 60 the label reads 00:59 and after tick 59 it reads 00:01: it shows the
        // seconds still to count.
        if (c.minutes == 1) {
            EXPECT_EQ(digits.front(), "00:59");
            EXPECT_EQ(digits[58], "00:01");
        }
        if (c.tipTick) {
            EXPECT_EQ(digits[c.tipTick - 1], "05:00");
        }
        EXPECT_EQ(view.rows[1].statusLine.find(" 状态：未启动"), 0u);
    }
}

// Started before its second's tick or after it, a delay runs out at the same tick: it counts
// the whole seconds after the one it was started in.
TEST_F(TickTest, ADelayRunsOutAtTheSameTickWhereverInItsSecondItStarted) {
    for (const bool startedAfterTheTick : {false, true}) {
        SCOPED_TRACE(startedAfterTheTick);
        actions.calls.clear();
        writeFile("[Task1]\nTaskMode=3\nTaskMode3Time=1\n");
        // This tick at 09:59:59.500 comes before either start. In one case the start at
        // 10:00:00.300 comes before that second's tick at .500; in the other the tick at .500
        // comes first and the start follows at .600. Either way the label reads 01:00 and the
        // action lands at 10:01:00.
        clock.set(2024, 1, 1, 9, 59, 59, 500);
        engine.tick();
        clock.set(2024, 1, 1, 10, 0, 0, startedAfterTheTick ? 500 : 200);
        if (startedAfterTheTick) engine.tick();
        clock.advanceMs(100);
        engine.startButtonClick(TaskId::Task1);
        if (!startedAfterTheTick) {
            clock.set(2024, 1, 1, 10, 0, 0, 500);
            engine.tick();
        }
        EXPECT_EQ(view.label(PanelLabel::DelayMinutes) + ":" + view.label(PanelLabel::DelaySeconds),
                  "01:00");
        for (int tick = 0; tick < 70 && calls("action").empty(); ++tick) tickSeconds(1);
        EXPECT_EQ(calls("action"), (std::vector<Call>{{"action", "Task1", "2024-1-1 10:01:00"}}));
    }
}

// RunOption=6 makes this a tip-only action. Unlike daily actions, a one-time action fires at
// 21:30:00 itself, not a second early; the task then stops, its status line turns red with the
// not-started text, RunState becomes 0 and nothing fires again.
TEST_F(TickTest, OneTimeFiresAtTheFirstTickAtOrAfterItsMoment) {
    startTask1("TaskMode=4\nTaskMode4Date=2024-1-7\nTaskMode4Time=21:30:00\nRunOption=6\n", 21, 20,
               0, 7);
    tickUntil("2024-1-7 21:29:59");
    EXPECT_EQ(calls("notice"), (std::vector<Call>{{"notice", "Task1", "2024-1-7 21:24:59"}}));
    EXPECT_TRUE(calls("action").empty());
    tickSeconds(1);
    EXPECT_EQ(calls("action"), (std::vector<Call>{{"action", "Task1", "2024-1-7 21:30:00"}}));
    EXPECT_FALSE(engine.isRunning(TaskId::Task1));
    EXPECT_EQ(view.rows[1].statusLine, " 状态：未启动，2024-1-7 21:30:00 提示");
    EXPECT_EQ(view.rows[1].statusColor, colors::kRed);
    EXPECT_EQ(runState("Task1"), 0);
    tickSeconds(5);
    EXPECT_EQ(calls("action").size(), 1u);
}

TEST_F(TickTest, OneTimeDaysAndClockDistance) {
    startTask1("TaskMode=4\nTaskMode4Date=2024-1-2\nTaskMode4Time=12:00:00\n", 9, 59, 59);
    tickSeconds(1);  // 10:00:00, 26 hours before
    // At 10:00:00 there are 26 hours until noon the next day, yet the label shows 1 day and
    // 01:59:59, a second under.
    EXPECT_EQ(view.label(PanelLabel::OnceTimeLeft), "1天，01:59:59");
    EXPECT_EQ(view.label(PanelLabel::OnceHours), "01");
    EXPECT_EQ(view.label(PanelLabel::OnceMinutes), "59");
    EXPECT_EQ(view.label(PanelLabel::OnceSeconds), "59");
}

// With Task2's panel shown, Task1's daily label, erased here, stays empty while its tip (09:59:59,
// five minutes and a second before 10:05) and action still come; the delay label shows Task2's
// stored 7 minutes.
TEST_F(TickTest, AHiddenTaskStillFiresAndLeavesThePanelAlone) {
    writeFile(
        "[Task1]\nTaskMode=1\nTaskMode1Time=10:05:00\n"
        "[Task2]\nTaskMode=3\nTaskMode3Time=7\n");
    clock.set(2024, 1, 1, 9, 59, 0, 500);
    engine.startButtonClick(TaskId::Task1);
    engine.taskSwitchChosen(TaskId::Task2);
    view.labels.erase(PanelLabel::DailyTimeLeft);
    tickUntil("2024-1-1 10:05:00");
    EXPECT_EQ(actions.calls, (std::vector<Call>{{"notice", "Task1", "2024-1-1 09:59:59"},
                                                {"action", "Task1", "2024-1-1 10:04:59"}}));
    EXPECT_EQ(view.label(PanelLabel::DailyTimeLeft), "");
    EXPECT_EQ(view.label(PanelLabel::DelayMinutes), "07");
}

// Task2 is started first, yet each tick handles Task1 first, so both notices come before both
// actions, each pair in task order.
TEST_F(TickTest, Task1TicksBeforeTask2) {
    const std::string daily = "TaskMode=1\nTaskMode1Time=10:00:00\nTimeBeforeTip=1\n";
    writeFile("[Task1]\n" + daily + "[Task2]\n" + daily);
    clock.set(2024, 1, 1, 9, 58, 0, 500);
    engine.startButtonClick(TaskId::Task2);
    engine.startButtonClick(TaskId::Task1);
    tickUntil("2024-1-1 10:00:00");
    std::vector<std::string> order;
    for (const Call& call : actions.calls) order.push_back(call.what + " " + call.task);
    EXPECT_EQ(order, (std::vector<std::string>{"notice Task1", "notice Task2", "action Task1",
                                               "action Task2"}));
}

TEST_F(TickTest, AMissingFileStopsTheTimerWarnsQuitsAndRestarts) {
    startTask1("TaskMode=1\nTaskMode1Time=10:00:01\n", 10, 0, 0);
    dialog.look.caption = "something earlier";
    // The next tick stops the timer, shows one red stop box, quits and restarts, in that order,
    // with no action; the box brings its own look, whatever caption the dialog held before.
    fs.removeFile(kPath);
    journal.clear();
    engine.tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"timer off", "message", "quit", "restart"}));
    ASSERT_EQ(view.messages.size(), 1u);
    const auto& message = view.messages[0];
    EXPECT_EQ(message.look.caption, "严重的错误警告");
    EXPECT_EQ(message.look.icon, MessageIcon::Stop);
    EXPECT_EQ(message.look.textColor, colors::kRed);
    EXPECT_EQ(message.text,
              "程序运行所必须的配置文件发生了一个未知错误，程序即将重启，由此可能造成配置文件的丢"
              "失，请勿尝试更改或删除程序目录下的配置文件。\r\r错误代码：01732");
    EXPECT_TRUE(calls("action").empty());
}

// The user quit while the box was open: the program ends as asked, without a restart.
TEST_F(TickTest, AQuitWhileTheMissingFileBoxIsOpenIsNotFollowedByARestart) {
    startTask1("TaskMode=1\nTaskMode1Time=10:00:01\n", 10, 0, 0);
    fs.removeFile(kPath);
    journal.clear();
    // A quit begun while the box is open ends the tick after the message, with no quit or restart
    // entries.
    view.whileBoxOpen = [this] { actions.quitting = true; };
    engine.tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"timer off", "message"}));
}

// Once a quit has begun nothing fires, whatever ticks the toolkit still delivers.
TEST_F(TickTest, NothingFiresOnceAQuitHasBegun) {
    startTask1("TaskMode=1\nTaskMode1Time=10:00:01\n", 10, 0, 0);
    actions.quitting = true;
    tickUntil("2024-1-1 10:00:05");
    EXPECT_TRUE(actions.calls.empty());
}

}  // namespace
}  // namespace kelvaro
