/*
 * Drives the status panel through the shared engine fixture and reads back what the recording view
 * holds: the caption and mode box for each mode, each mode's labels while stopped or running, the
 * weekly table's colours and today marker, and what a click on a task's status line selects. The
 * panel is laid out from the config file when a task is chosen, so each case writes its section
 * first and then calls taskSwitchChosen, selectTaskSwitch or a start. Labels set by one case stay
 * in the view until a later layout overwrites them.
 */
#include "EngineFixture.h"

namespace kelvaro {
namespace {

class StatusPanelTest : public EngineFixture {
protected:
    // The half second is dropped from every time shown, as DailyNow's 10:00:00 gives.
    StatusPanelTest() { clock.set(2024, 1, 1, 10, 0, 0, 500); }  // a Monday
};

TEST_F(StatusPanelTest, CaptionsAndModeBoxes) {
    struct Case {
        const char* mode;
        int box;
        const char* task1;
        const char* task2;
    };
    // An empty TaskMode gives box 0 and a caption naming only the task; modes 1 to 4 select the
    // box of the same number and add the mode's name to the caption.
    const Case cases[] = {
        {"", 0, "任务状态显示，当前显示  [任务一]", "任务状态显示，当前显示  [任务二]"},
        {"1", 1, "任务状态显示，当前显示  [任务一 每天定时 模式]",
         "任务状态显示，当前显示  [任务二 每天定时 模式]"},
        {"2", 2, "任务状态显示，当前显示  [任务一 每周定时 模式]",
         "任务状态显示，当前显示  [任务二 每周定时 模式]"},
        {"3", 3, "任务状态显示，当前显示  [任务一 延时定时 模式]",
         "任务状态显示，当前显示  [任务二 延时定时 模式]"},
        {"4", 4, "任务状态显示，当前显示  [任务一 一次性定时 模式]",
         "任务状态显示，当前显示  [任务二 一次性定时 模式]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string section = std::string("TaskMode=") + c.mode +
                                    "\nTaskMode4Date=2024-3-7\nTaskMode4Time=21:30:00\n";
        writeFile("[Task1]\n" + section + "[Task2]\n" + section);
        engine.taskSwitchChosen(TaskId::Task1);
        EXPECT_EQ(view.caption, c.task1);
        EXPECT_EQ(view.modeBox, c.box);
        engine.taskSwitchChosen(TaskId::Task2);
        EXPECT_EQ(view.caption, c.task2);
    }
    // An unknown mode writes neither caption nor box, so both are preset to values the engine
    // would not set here.
    writeFile("[Task1]\nTaskMode=7\n");
    view.caption = "unchanged";
    view.modeBox = 2;
    engine.taskSwitchChosen(TaskId::Task1);
    EXPECT_EQ(view.caption, "unchanged");
    EXPECT_EQ(view.modeBox, 2);
}

// As in the status and the tray: a task never set up names no action on its row or the panel.
TEST_F(StatusPanelTest, AnUnsetTaskNamesNoAction) {
    // Each task has a RunOption but no TaskMode; after restoring both, neither action word may
    // appear on the task's row, on any label or in the caption, whichever task is shown.
    writeFile("[Task1]\nRunOption=2\n[Task2]\nRunOption=1\n");
    for (TaskId task : kTaskIds) engine.RestoreTaskState(task);
    for (int task : {2, 1}) {
        engine.selectTaskSwitch(task);
        for (const char* word : {"重启", "关机"}) {
            EXPECT_EQ(view.rows[task].statusLine.find(word), std::string::npos) << task;
            for (const auto& [label, text] : view.labels)
                EXPECT_EQ(text.find(word), std::string::npos) << static_cast<int>(label);
            EXPECT_EQ(view.caption.find(word), std::string::npos);
        }
    }
}

TEST_F(StatusPanelTest, FieldsOfEachModeWhenStopped) {
    struct Case {
        const char* name;
        std::string section;
        std::vector<std::pair<PanelLabel, std::string>> fields;
    };
    // RunOption 4 shows option 1's word. A missing daily time shows 00:00:00 and a 125-minute
    // delay shows in full; the one-time date and OnceNow use FormatTimeText's form, while DailyNow
    // uses the short date.
    const Case cases[] = {
        {"daily",
         "TaskMode=1\nTaskMode1Time=08:00:00\nRunOption=4\n",
         {{PanelLabel::DailyTime, "08:00:00"},
          {PanelLabel::DailyAction, "关机"},
          {PanelLabel::DailyTimeLeft, "未启动"},
          {PanelLabel::DailyHours, "00"},
          {PanelLabel::DailyNow, "2024-1-1 10:00:00"}}},
        {"daily without time", "TaskMode=1\n", {{PanelLabel::DailyTime, "00:00:00"}}},
        {"weekly",
         "TaskMode=2\nTaskMode2Mon=1\nTaskMode2MonTime=08:00:00\n",
         {{PanelLabel::WeeklyNextTime, "未启动"},
          {PanelLabel::WeeklyTimeLeft, "未启动"},
          {PanelLabel::WeeklyMinutes, "00"},
          {PanelLabel::montime, "08:00:00"},
          {PanelLabel::tuetime, "00:00:00"}}},
        {"delay",
         "TaskMode=3\nTaskMode3Time=30\n",
         {{PanelLabel::DelayState, "延时"}, {PanelLabel::DelayMinutes, "30"}, {PanelLabel::DelaySeconds, "00"}}},
        {"delay of 125 minutes", "TaskMode=3\nTaskMode3Time=125\n", {{PanelLabel::DelayMinutes, "125"}}},
        {"one-time",
         "TaskMode=4\nTaskMode4Date=2008-3-9\nTaskMode4Time=21:30:00\nRunOption=5\n",
         {{PanelLabel::OnceTime, "2008年3月9日  21时30分00秒"},
          {PanelLabel::OnceTimeLeft, "未启动"},
          {PanelLabel::OnceHours, "00"},
          {PanelLabel::OnceSeconds, "00"},
          {PanelLabel::OnceSummary, "任务二模式：一次性 运行"},
          {PanelLabel::OnceNow, "2024年1月1日  10时00分00秒"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("[Task2]\n" + c.section);
        engine.taskSwitchChosen(TaskId::Task2);
        for (const auto& [label, text] : c.fields)
            EXPECT_EQ(view.label(label), text) << static_cast<int>(label);
    }
}

TEST_F(StatusPanelTest, WeeklyTableColoursTheChosenDays) {
    writeFile("[Task1]\nTaskMode=2\nTaskMode2Mon=1\nTaskMode2Fri=1\nTaskMode2FriTime=17:30:00\n");
    engine.taskSwitchChosen(TaskId::Task1);
    const PanelLabel names[] = {PanelLabel::sunlabel, PanelLabel::monlabel, PanelLabel::tuelabel,
                                PanelLabel::wedlabel, PanelLabel::thulabel, PanelLabel::frilabel,
                                PanelLabel::satlabel};
    const PanelLabel times[] = {PanelLabel::suntime, PanelLabel::montime, PanelLabel::tuetime,
                                PanelLabel::wedtime, PanelLabel::thutime, PanelLabel::fritime,
                                PanelLabel::sattime};
    for (int day = 0; day < 7; ++day) {
        // The arrays run Sunday to Saturday, so 1 and 5 are Monday and Friday; Monday has a flag
        // but no time and is still green.
        const Rgb expected = day == 1 || day == 5 ? colors::kGreen : colors::kSilver;
        EXPECT_EQ(view.labelColors[names[day]], expected) << day;
        EXPECT_EQ(view.labelColors[times[day]], expected) << day;
    }
    EXPECT_EQ(view.label(PanelLabel::fritime), "17:30:00");
    EXPECT_TRUE(view.markers[TodayMarker::TodayOn].shown);  // Monday is on
    // The test day is Monday and its flag is on, so the on marker stands in Monday's row, 50 from
    // the top.
    EXPECT_EQ(view.markers[TodayMarker::TodayOn].top, 50);
}

TEST_F(StatusPanelTest, RunningTasksShowTheirCountdown) {
    writeFile(
        "[Task1]\nTaskMode=3\nTaskMode3Time=5\n"
        "[Task2]\nTaskMode=4\nTaskMode4Date=2024-1-2\nTaskMode4Time=12:00:00\n");
    engine.startButtonClick(TaskId::Task1);
    // Fifty-five seconds into a five-minute delay leaves 4:05; switching away and back lays the
    // panel out with that countdown.
    tickSeconds(55);
    engine.taskSwitchChosen(TaskId::Task2);
    engine.taskSwitchChosen(TaskId::Task1);
    EXPECT_EQ(view.label(PanelLabel::DelayState), "剩余");
    EXPECT_EQ(view.label(PanelLabel::DelayMinutes), "04");
    EXPECT_EQ(view.label(PanelLabel::DelaySeconds), "05");
    engine.startButtonClick(TaskId::Task2);
    // Started at 10:00:55.500 for 12:00 next day: 1 day 1:59:04.5, truncated; the hours label
    // holds only the part after the days.
    EXPECT_EQ(view.label(PanelLabel::OnceTimeLeft), "1天，01:59:04");
    EXPECT_EQ(view.label(PanelLabel::OnceHours), "01");
    EXPECT_EQ(view.label(PanelLabel::OnceMinutes), "59");
}

TEST_F(StatusPanelTest, ClickingAStateLabelShowsItsTask) {
    writeFile("[Task2]\nTaskMode=1\nTaskMode1Time=08:00:00\n");
    engine.statusLineClicked(TaskId::Task2);
    EXPECT_EQ(engine.displayedTask(), 2);
    EXPECT_EQ(view.checkedRadio, 2);
    EXPECT_EQ(view.caption, "任务状态显示，当前显示  [任务二 每天定时 模式]");
    EXPECT_EQ(view.focusCleared, 2);  // laid out twice: the change of selection, then the click
    engine.selectTaskSwitch(2);       // no change: nothing runs
    EXPECT_EQ(view.focusCleared, 2);
    // With the view not showing, selecting task 1 checks its radio but lays nothing out, so
    // focusCleared stays at 2.
    view.showing = false;
    engine.selectTaskSwitch(1);
    EXPECT_EQ(view.checkedRadio, 1);
    EXPECT_EQ(view.focusCleared, 2);
}

}  // namespace
}  // namespace kelvaro
