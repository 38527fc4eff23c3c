/*
 * These tests drive TaskSettings through the fixture. store() replaces the file and clears the
 * log, and open() calls openForTask then windowShown. The view's fields then stand for what the
 * user has set, and each handler call reads them and writes its results back into the same fake
 * view. value() reads the file with "<absent>" for a missing key, so a test can tell a missing key
 * from a stored one. The memo helpers are checked on their own at the end.
 */
#include "core/settings/TaskSettings.h"

#include <gtest/gtest.h>

#include "core/config/Scramble.h"
#include "core/time/TimeText.h"
#include "fakes/FakeClock.h"
#include "unit/settings/tasksettings/TaskSettingsFixture.h"

namespace kelvaro {
namespace {

// Task 2 comes first, so task 1 is shown not to be a leftover default. The only log entry opening
// produces is the switch, and the title follows the chosen task.
TEST_F(TaskSettingsTest, OpenerSelectsTheTaskSwitchThenNamesTheSection) {
    for (int task : {2, 1}) {
        files.log.clear();
        settings.openForTask(task);
        EXPECT_EQ(files.log, std::vector<std::string>{"switch " + std::to_string(task)});
        EXPECT_EQ(state.taskIdentifier, task == 1 ? TaskId::Task1 : TaskId::Task2);
        EXPECT_EQ(view.titles.back(), task == 1 ? "任务一设置" : "任务二设置");
    }
}

// With nothing stored, every control takes its first choice and the daily time takes the clock's
// 09:30:00. The log holding only the switch shows that opening writes nothing.
TEST_F(TaskSettingsTest, EmptyFileOpensOnTheDefaults) {
    open();
    EXPECT_EQ(view.page, 1);
    EXPECT_EQ(view.mode, 1);
    EXPECT_EQ(view.frame, 1);
    EXPECT_EQ(formatTime(view.daily), "09:30:00");
    EXPECT_EQ(view.action, 1);
    EXPECT_EQ(view.closeMode, 1);
    EXPECT_TRUE(view.memo.empty());
    EXPECT_EQ(view.messageOption, 1);
    EXPECT_EQ(view.tip, "5");
    EXPECT_EQ(view.preview, kDefaultPreview);
    EXPECT_TRUE(view.applyEnabled);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(files.log.size() == 1 && files.log[0] == "switch 1") << "nothing written";
}

struct StoredCase {
    const char* ini;
    int page, mode, action, closeMode, messageOption;
    const char* preview;
};

// The cases check how each stored value is read. An out-of-range TaskMode (0, 6), RunOption (7,
// 11), ShutOption (3), MSGOption (9) or TaskSetMode (7) falls back to the first choice. "$5" reads
// as action 5. The preview must contain the selected action's word.
TEST_F(TaskSettingsTest, StoredValuesAndOddOnesSelectTheControls) {
    const StoredCase cases[] = {
        {"TaskMode=0\nRunOption=0\nShutOption=3\nMSGOption=9", 1, 1, 1, 1, 1, "关机"},
        {"TaskMode=6\nRunOption=7\nTaskSetMode=7", 1, 1, 1, 1, 1, "关机"},
        {"TaskMode=5\nRunOption=1", 1, 5, 1, 1, 1, "关机"},
        {"TaskSetMode=2\nTaskMode=3\nRunOption=2\nShutOption=2", 2, 3, 2, 2, 1, "重启"},
        {"TaskSetMode=3\nTaskMode=4\nRunOption=6\nMSGOption=2", 3, 4, 6, 1, 2, "提示"},
        {"TaskMode=2\nRunOption=$5\nTimeBeforeTip=12", 1, 2, 5, 1, 1, "运行"},
        {"RunOption=8\nShutOption=2", 1, 1, 8, 2, 1, "睡眠"},
        {"RunOption=9", 1, 1, 9, 1, 1, "休眠"},
        {"RunOption=10", 1, 1, 10, 1, 1, "锁定"},
        {"RunOption=11", 1, 1, 1, 1, 1, "关机"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        store(std::string("[Task1]\n") + c.ini + "\n");
        open();
        EXPECT_EQ(view.page, c.page);
        EXPECT_EQ(view.mode, c.mode);
        // The frame on show always follows the selected mode.
        EXPECT_EQ(view.frame, c.mode);
        EXPECT_EQ(view.action, c.action);
        EXPECT_EQ(view.closeMode, c.closeMode);
        EXPECT_EQ(view.messageOption, c.messageOption);
        EXPECT_NE(view.preview.find(c.preview), std::string::npos) << view.preview;
    }
}

TEST_F(TaskSettingsTest, SleepAndLockHaveNoCloseMode) {
    const struct {
        int stored;
        bool frameEnabled;
    } cases[] = {{1, true}, {5, true}, {6, true}, {8, false}, {9, false}, {10, false}};
    for (const auto& c : cases) {
        store("[Task1]\nRunOption=" + std::to_string(c.stored) + "\n");
        open();
        EXPECT_EQ(view.closeModeFrameEnabled, c.frameEnabled) << c.stored;
        // Choosing another action changes the frame at once.
        view.action = c.frameEnabled ? 9 : 2;
        settings.actionRadioClick();
        EXPECT_EQ(view.closeModeFrameEnabled, !c.frameEnabled) << c.stored;
    }
}

TEST_F(TaskSettingsTest, WhatTheMachineCannotDoIsDisabledWithTheReason) {
    const struct {
        PowerSupport support;
        std::string suspendHint, hibernateHint;
    } cases[] = {{{true, true}, "", ""},
                 {{true, false}, "", "此计算机不支持休眠"},
                 {{false, false}, "此计算机不支持睡眠", "此计算机不支持休眠"}};
    for (const auto& c : cases) {
        // The support test is swapped for each case before opening, and the lambda captures the
        // case by reference, which outlives the open() call.
        settings.setPowerSupport([&c] { return c.support; });
        open();
        // Hints are indexed by action code, and an empty hint means the machine supports that
        // action.
        EXPECT_EQ(view.actionHints[8], c.suspendHint);
        EXPECT_EQ(view.actionHints[9], c.hibernateHint);
    }
}

// Sleep, hibernate and lock are written as their own codes. The close mode is still written as
// chosen, although those actions disable its frame.
TEST_F(TaskSettingsTest, ApplyWritesSleepAndLockCodesAndTheCloseModeAsBefore) {
    for (int action : {8, 9, 10}) {
        store("[Task1]\n");
        open();
        view.action = action;
        view.closeMode = 2;
        settings.apply();
        EXPECT_EQ(value("RunOption"), std::to_string(action));
        EXPECT_EQ(value("ShutOption"), "2");
    }
}

// Only the stored mode's keys are read on opening. Day boxes count as ticked only for the value 1,
// so Mon=2 stays off, and a day without a time takes the clock's time. The delay and once frames
// are filled only when their mode is chosen.
TEST_F(TaskSettingsTest, ModeLoadsReadTheirOwnKeysOnly) {
    store(
        "[Task1]\nTaskMode=2\nTaskMode2Sun=1\nTaskMode2Mon=2\nTaskMode2Sat=1\n"
        "TaskMode2SunTime=7:05\nTaskMode2SatTime=23:59:59\nSavRunState=1\n"
        "TaskMode4Date=2007-6-7\nTaskMode4Time=09:05:00\n"
        "[Task2]\nTaskMode3Time=abc\n");
    open();
    EXPECT_EQ(view.days, (std::array<bool, 7>{true, false, false, false, false, false, true}));
    EXPECT_EQ(formatTime(view.dayTimes[0]), "07:05:00");
    EXPECT_EQ(formatTime(view.dayTimes[3]), "09:30:00") << "absent: the current time";
    EXPECT_EQ(formatTime(view.dayTimes[6]), "23:59:59");
    EXPECT_EQ(view.delay, "") << "the delay frame is not loaded until its mode is picked";

    // Task 1 stores no delay, so "1" is the default. The save-state box comes from SavRunState=1.
    settings.delayChosen();
    EXPECT_EQ(view.frame, 3);
    EXPECT_EQ(view.delay, "1");
    EXPECT_TRUE(view.saveState);
    settings.onceChosen();
    EXPECT_EQ(formatDate(view.date), "2007-6-7");
    EXPECT_EQ(formatTime(view.time), "09:05:00");

    // Another task's opening keeps the delay frame of the earlier one until it is picked.
    settings.openForTask(2);
    settings.windowShown();
    EXPECT_TRUE(view.saveState);
    settings.delayChosen();
    EXPECT_EQ(view.delay, "abc") << "the text goes in as it is stored";
    EXPECT_FALSE(view.saveState);
}

// An unreadable date or time falls back to the clock's moment, and a single message quotes both
// stored texts.
TEST_F(TaskSettingsTest, UnreadableStoredTimesOpenWithTheCurrentMomentAndAMessage) {
    store("[Task1]\nTaskMode=4\nTaskMode4Date=2007-13-40\nTaskMode4Time=25:99\n");
    open();
    EXPECT_EQ(formatDate(view.date), "2026-12-13");
    EXPECT_EQ(formatTime(view.time), "09:30:00");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("2007-13-40"), std::string::npos);
    EXPECT_NE(messages.shown[0].text.find("25:99"), std::string::npos);
    EXPECT_EQ(view.preview, kDefaultPreview) << "the rest of the opening still ran";
}

TEST_F(TaskSettingsTest, StoredOwnMessageWithDefaultOptionOpensOnTheDefault) {
    for (const char* option : {"1", "2"}) {
        // The stored text is scrambled, and opening must unscramble it and split it at CRLF into
        // memo lines, whichever option is stored.
        store("[Task1]\nMSGOption=" + std::string(option) +
              "\nMSGText=" + ScrambleText("下班前\r\n关机") + "\n");
        view.memo.clear();
        open();
        EXPECT_EQ(view.memo, (std::vector<std::string>{"下班前", "关机"}));
        EXPECT_EQ(view.messageOption, std::stoi(option));
    }
}

// Editing the tip minutes updates the preview's minutes at once, while the action word only
// changes to the new action after Apply.
TEST_F(TaskSettingsTest, ActionShowsInThePreviewOnlyAfterApply) {
    open();
    view.action = 6;
    view.tip = "12";
    settings.tipMinutesEdited();
    EXPECT_EQ(view.preview, "系统将在12分钟后关机，请保存好您的工作数据。");
    settings.apply();
    EXPECT_EQ(view.preview, "系统将在12分钟后提示，请保存好您的工作数据。");
    EXPECT_EQ(value("ShutOption"), "1") << "written although the radios may be disabled";
}

// Only Sunday's time is copied, into all seven slots including Sunday's. The day boxes stay as
// they were, and Apply becomes enabled.
TEST_F(TaskSettingsTest, CopyingSundaysTimeLeavesTheDayBoxes) {
    open();
    view.days = {false, true, false, true, false, false, true};
    // A zero DateTime is a valid time value here, midnight, so these slots are only placeholders
    // to be overwritten.
    view.dayTimes = {at("06:30:00"), at("01:00:00"), 0, 0, 0, 0, at("23:00:00")};
    view.applyEnabled = false;
    settings.copySundayTimeToAllDays();
    for (DateTime time : view.dayTimes) EXPECT_EQ(formatTime(time), "06:30:00");
    EXPECT_EQ(view.days, (std::array<bool, 7>{false, true, false, true, false, false, true}));
    EXPECT_TRUE(view.applyEnabled);
}

// Actions 1 to 4 enable the close-mode radios, and 5 and 6 disable them. Each case starts with the
// opposite state, so any change is visible.
TEST_F(TaskSettingsTest, CloseModeRadiosFollowTheActionOnlyOnMouseMove) {
    const std::pair<int, bool> cases[] = {{1, true}, {2, true},  {3, true},
                                          {4, true}, {5, false}, {6, false}};
    open();
    for (const auto& [action, enabled] : cases) {
        view.action = action;
        view.closeModeEnabled = !enabled;
        // Showing the window again must leave the radios as they are, and only hovering over the
        // action page updates them.
        settings.windowShown();
        EXPECT_EQ(view.closeModeEnabled, !enabled) << "showing does not touch them";
        view.action = action;
        settings.actionPageHovered();
        EXPECT_EQ(view.closeModeEnabled, enabled) << action;
    }
}

TEST_F(TaskSettingsTest, FailedWriteKeepsTheDialogOpenAndSaysWhy) {
    open();
    // Making the folder read-only makes confirm()'s write fail.
    files.readOnlyFolders.insert("/cfg");
    settings.confirm();
    // After the failed write the dialog stays open, one message reports it, and Apply stays
    // enabled so the user can retry.
    EXPECT_EQ(view.closes, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("设置未能保存"), std::string::npos);
    EXPECT_TRUE(view.applyEnabled);
}

TEST(MemoText, LinesAndWidthLimit) {
    // Empty text gives no lines, while a CRLF at the end or between two CRLFs yields an empty
    // line.
    EXPECT_EQ(splitMemoLines(""), std::vector<std::string>{});
    EXPECT_EQ(splitMemoLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(splitMemoLines("a\r\n"), (std::vector<std::string>{"a", ""}));
    std::string chinese;
    for (int i = 0; i < 61; ++i) chinese += "字";
    // A run of 61 Chinese characters is cut after 60, which is 180 bytes in UTF-8. After 119 ASCII
    // letters there is no room for one Chinese character, nor for a CRLF followed by 'b'.
    EXPECT_EQ(fitMemoText(chinese), chinese.substr(0, 60 * 3));
    EXPECT_EQ(fitMemoText(std::string(119, 'a') + "字"), std::string(119, 'a'));
    EXPECT_EQ(fitMemoText(std::string(119, 'a') + "\r\nb"), std::string(119, 'a'));
    EXPECT_EQ(fitMemoText("短\r\n句"), "短\r\n句");
}

}  // namespace
}  // namespace kelvaro
