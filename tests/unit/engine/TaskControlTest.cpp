/*
 * Covers starting, refusing, stopping, pausing and restoring a task through the engine. Each is
 * checked against the row's status line, colour and buttons on the recording view, the message
 * dialog, and the RunState written back to the config file. A successful start or restore marks
 * the task running with a green line, a stop writes a red stopped line and RunState 0, and a pause
 * writes a blue line. Most loops stop the task at the end so the next case starts from a stopped
 * task.
 */
#include "EngineFixture.h"

namespace kelvaro {
namespace {

class TaskControlTest : public EngineFixture {
protected:
    TaskControlTest() { clock.set(2024, 1, 1, 10, 0, 0, 500); }  // a Monday
};

TEST_F(TaskControlTest, StartWritesTheStatusLineAndRunState) {
    struct Case {
        const char* name;
        std::string section;
        std::string line;
        int runState;
    };
    // A 7:05 time is written padded, the weekly line names no days and the one-time line keeps the
    // stored date text. A delay's RunState follows SavRunState: 0 writes 0, while 2 writes 1.
    const Case cases[] = {
        {"daily", "TaskMode=1\nTaskMode1Time=08:00:00\nRunOption=1\n",
         " 状态：已启动，每天的 08时00分00秒 关机", 1},
        {"daily, short form", "TaskMode=1\nTaskMode1Time=7:05\nRunOption=6\n",
         " 状态：已启动，每天的 07时05分00秒 提示", 1},
        {"weekly", "TaskMode=2\nTaskMode2Wed=1\nRunOption=3\n",
         " 状态：已启动，每周的工作日（自定义）注销", 1},
        {"delay, not kept", "TaskMode=3\nTaskMode3Time=10\nRunOption=2\nSavRunState=0\n",
         " 状态：已启动，延时 10 分钟后重启", 0},
        {"delay, kept", "TaskMode=3\nTaskMode3Time=10\nRunOption=5\nSavRunState=2\n",
         " 状态：已启动，延时 10 分钟后运行", 1},
        {"one-time", "TaskMode=4\nTaskMode4Date=2024-3-7\nTaskMode4Time=21:30:00\nRunOption=4\n",
         " 状态：已启动，2024-3-7 21:30:00 关机", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("[Task2]\n" + c.section);
        engine.startButtonClick(TaskId::Task2);
        EXPECT_TRUE(engine.isRunning(TaskId::Task2));
        EXPECT_EQ(view.rows[2].statusLine, c.line);
        EXPECT_EQ(view.rows[2].statusColor, colors::kGreen);
        EXPECT_FALSE(view.rows[2].startEnabled);
        EXPECT_TRUE(view.rows[2].stopEnabled);
        EXPECT_EQ(runState("Task2"), c.runState);
        // Starting a task also makes it the displayed one and checks its radio.
        EXPECT_EQ(view.checkedRadio, 2);
        EXPECT_EQ(engine.displayedTask(), 2);
        EXPECT_TRUE(view.messages.empty());
        engine.stopButtonClick(TaskId::Task2);
    }
}

TEST_F(TaskControlTest, StartRefusals) {
    struct Case {
        const char* name;
        std::string section;
        std::string message;
        Rgb messageColor;
        std::string line;  // afterwards
        int runState;      // afterwards, -1 untouched
    };
    // Every refusal shows one message under a fixed caption. No mode, or a one-time already past,
    // leaves line and RunState as they were; a weekly task without days and a delay of zero or
    // less rewrite the line as stopped and write RunState 0. One second is enough to expire:
    // 09:59:59 against 10:00:00.500.
    const Case cases[] = {
        {"no schedule", "RunOption=1\n", "系统并未检测到您的任务设置，请先设置任务后再尝试启动！",
         colors::kGreen, "before", -1},
        {"weekly without days", "TaskMode=2\nTaskMode2Mon=0\n",
         "每周工作模式中您无当前工作日，请选定工作日后再尝试启动！", colors::kRed,
         " 状态：未启动，每周的工作日（自定义）关机", 0},
        {"one-time one second past", "TaskMode=4\nTaskMode4Date=2024-1-1\nTaskMode4Time=09:59:59\n",
         "您的时间已过期！请重新设置！", colors::kRed, "before", -1},
        {"delay of zero", "TaskMode=3\nTaskMode3Time=0\n",
         "延时定时的时间必须大于0分钟，请重新设置任务后再尝试启动！", colors::kGreen,
         " 状态：未启动，延时 0 分钟后关机", 0},
        {"negative delay", "TaskMode=3\nTaskMode3Time=-5\n",
         "延时定时的时间必须大于0分钟，请重新设置任务后再尝试启动！", colors::kGreen,
         " 状态：未启动，延时 -5 分钟后关机", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("[Task1]\n" + c.section);
        view.messages.clear();
        view.rows[1].statusLine = "before";
        // The previous use's colour stays unless this refusal sets its own.
        dialog.look.textColor = colors::kRed;
        engine.startButtonClick(TaskId::Task1);
        EXPECT_FALSE(engine.isRunning(TaskId::Task1));
        EXPECT_TRUE(view.rows[1].startEnabled);
        EXPECT_FALSE(view.rows[1].stopEnabled);
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages[0].text, c.message);
        EXPECT_EQ(view.messages[0].look.textColor, c.messageColor);
        EXPECT_EQ(view.messages[0].look.caption, "发生了一个错误");
        EXPECT_EQ(view.rows[1].statusLine, c.line);
        EXPECT_EQ(runState("Task1"), c.runState);
        // A refused task must not fire on later ticks either.
        tickSeconds(3);
        EXPECT_TRUE(actions.calls.empty());
    }
}

TEST_F(TaskControlTest, StopWritesTheStoppedLineInRed) {
    writeFile("[Task1]\nTaskMode=4\nTaskMode4Date=2024-3-7\nTaskMode4Time=21:30:00\nRunOption=6\n");
    engine.startButtonClick(TaskId::Task1);
    engine.stopButtonClick(TaskId::Task1);
    EXPECT_FALSE(engine.isRunning(TaskId::Task1));
    // Stopping writes RunState 0 and resets the one-time labels to the stopped word and zero
    // digits.
    EXPECT_EQ(view.rows[1].statusLine, " 状态：未启动，2024-3-7 21:30:00 提示");
    EXPECT_EQ(view.rows[1].statusColor, colors::kRed);
    EXPECT_TRUE(view.rows[1].startEnabled);
    EXPECT_FALSE(view.rows[1].stopEnabled);
    EXPECT_EQ(runState("Task1"), 0);
    EXPECT_EQ(view.label(PanelLabel::OnceTimeLeft), "未启动");
    EXPECT_EQ(view.label(PanelLabel::OnceHours), "00");
}

TEST_F(TaskControlTest, PauseLeavesTheTaskMarkedForTheNextStart) {
    struct Case {
        const char* name;
        std::string section;
        std::string line;
        int runState;
    };
    // A paused daily task keeps RunState 1; a delay keeps it only with SavRunState 1, and with 0
    // it falls to 0. In every case the line turns blue and Start is enabled again.
    const Case cases[] = {
        {"daily", "TaskMode=1\nTaskMode1Time=08:00:00\n", " 状态：已暂停，每天的 08时00分00秒 关机",
         1},
        {"delay not kept", "TaskMode=3\nTaskMode3Time=10\nSavRunState=0\n",
         " 状态：已暂停，延时 10 分钟后关机", 0},
        {"delay kept", "TaskMode=3\nTaskMode3Time=10\nSavRunState=1\n",
         " 状态：已暂停，延时 10 分钟后关机", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("[Task1]\n" + c.section);
        engine.startButtonClick(TaskId::Task1);
        engine.PauseTask(TaskId::Task1);
        EXPECT_FALSE(engine.isRunning(TaskId::Task1));
        EXPECT_EQ(view.rows[1].statusLine, c.line);
        EXPECT_EQ(view.rows[1].statusColor, colors::kBlue);
        EXPECT_TRUE(view.rows[1].startEnabled);
        EXPECT_EQ(runState("Task1"), c.runState);
    }
}

// Laying the panel out again (switching to the other task and back) keeps the word the
// row shows, until the task is stopped or started.
TEST_F(TaskControlTest, APausedTasksPanelAgreesWithItsRowAfterSwitchingBack) {
    struct Case {
        const char* name;
        std::string section;
        PanelLabel stateLabel;
    };
    const Case cases[] = {
        {"daily", "TaskMode=1\nTaskMode1Time=08:00:00\n", PanelLabel::DailyTimeLeft},
        {"weekly", "TaskMode=2\nTaskMode2Mon=1\nTaskMode2MonTime=08:00:00\n",
         PanelLabel::WeeklyTimeLeft},
        {"one-time", "TaskMode=4\nTaskMode4Date=2030-1-1\nTaskMode4Time=08:00:00\n",
         PanelLabel::OnceTimeLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("[Task1]\n" + c.section + "[Task2]\nTaskMode=1\nTaskMode1Time=09:00:00\n");
        engine.startButtonClick(TaskId::Task1);
        engine.PauseTask(TaskId::Task1);
        engine.taskSwitchChosen(TaskId::Task2);
        engine.taskSwitchChosen(TaskId::Task1);
        EXPECT_NE(view.rows[1].statusLine.find("已暂停"), std::string::npos);
        EXPECT_EQ(view.label(c.stateLabel), "已暂停");
        engine.stopButtonClick(TaskId::Task1);
        EXPECT_NE(view.rows[1].statusLine.find("未启动"), std::string::npos);
        EXPECT_EQ(view.label(c.stateLabel), "未启动");
    }
}

TEST_F(TaskControlTest, AStartAfterAPauseBeginsTheDelayAfresh) {
    writeFile("[Task1]\nTaskMode=3\nTaskMode3Time=2\n");
    engine.startButtonClick(TaskId::Task1);
    tickSeconds(7);
    // Seven seconds into two minutes leaves 1:53; ticks while paused do not count it down, and a
    // new start resets it to 2:00 rather than going on from 1:53.
    EXPECT_EQ(engine.delayCountdown(TaskId::Task1), std::make_pair(1, 53));
    engine.PauseTask(TaskId::Task1);
    tickSeconds(5);
    EXPECT_EQ(engine.delayCountdown(TaskId::Task1), std::make_pair(1, 53));
    engine.startButtonClick(TaskId::Task1);
    EXPECT_EQ(engine.delayCountdown(TaskId::Task1), std::make_pair(2, 0));
}

TEST_F(TaskControlTest, RestoreAtStartUp) {
    struct Case {
        const char* name;
        std::string section;
        bool running;
        int runState;
        std::string line;
    };
    const std::string oneTime = "TaskMode=4\nTaskMode4Time=21:30:00\nTaskMode4Date=";
    // A missing RunState counts as stopped. A one-time task already past at restore, or a zero
    // delay, is not started and gets RunState 0; the past one's line shows RunOption 2's word.
    const Case cases[] = {
        {"daily started", "TaskMode=1\nTaskMode1Time=08:00:00\nRunState=1\n", true, 1,
         " 状态：已启动，每天的 08时00分00秒 关机"},
        {"daily stopped", "TaskMode=1\nTaskMode1Time=08:00:00\nRunState=0\n", false, 0,
         " 状态：未启动，每天的 08时00分00秒 关机"},
        {"without RunState", "TaskMode=2\nTaskMode2Sun=1\n", false, 0,
         " 状态：未启动，每周的工作日（自定义）关机"},
        {"weekly started", "TaskMode=2\nTaskMode2Sun=1\nRunState=1\n", true, 1,
         " 状态：已启动，每周的工作日（自定义）关机"},
        {"delay kept", "TaskMode=3\nTaskMode3Time=5\nSavRunState=1\nRunState=1\n", true, 1,
         " 状态：已启动，延时 5 分钟后关机"},
        {"one-time ahead", oneTime + "2024-1-2\nRunState=1\n", true, 1,
         " 状态：已启动，2024-1-2 21:30:00 关机"},
        {"one-time past", oneTime + "2023-12-31\nRunState=1\nRunOption=2\n", false, 0,
         " 状态：未启动，2023-12-31 21:30:00 重启"},
        {"delay of zero", "TaskMode=3\nTaskMode3Time=0\nSavRunState=1\nRunState=1\n", false, 0,
         " 状态：未启动，延时 0 分钟后关机"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("[Task1]\n" + c.section);
        engine.RestoreTaskState(TaskId::Task1);
        EXPECT_EQ(engine.isRunning(TaskId::Task1), c.running);
        EXPECT_EQ(runState("Task1"), c.runState);
        EXPECT_EQ(view.rows[1].statusLine, c.line);
        EXPECT_EQ(view.rows[1].startEnabled, !c.running);
        EXPECT_EQ(view.rows[1].stopEnabled, c.running);
        engine.stopButtonClick(TaskId::Task1);
    }
    EXPECT_TRUE(actions.calls.empty());  // a past one-time task is not carried out
}

TEST_F(TaskControlTest, ARefusedDelayIsNotRefusedAgainAtTheNextStartUp) {
    // The first restore refuses the zero delay, shows one message and writes RunState 0, so a
    // second engine on the same config and view reads the task as stopped and shows no new
    // message.
    writeFile("[Task1]\nTaskMode=3\nTaskMode3Time=0\nSavRunState=1\nRunState=1\n");
    engine.RestoreTaskState(TaskId::Task1);
    EXPECT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(runState("Task1"), 0);
    TaskEngine nextStart(config, clock, clock, view, dialog, actions, actions);
    nextStart.RestoreTaskState(TaskId::Task1);
    EXPECT_EQ(view.messages.size(), 1u);
}

}  // namespace
}  // namespace kelvaro
