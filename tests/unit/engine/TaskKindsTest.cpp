/*
 * Checks the shared tables that turn stored task numbers, section names, mode codes and action
 * codes into enum values, display words, JSON keys and exit requests, and back again. Each test
 * walks a table of cases, so every unknown or out-of-range input shows which fallback it reads as:
 * Task2, TaskMode::Other, TaskAction::Other or an empty weekday.
 */
#include "core/shared/TaskKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shared/Task.h"
#include "core/shared/Weekday.h"

namespace kelvaro {
namespace {

// Lookups are strict: only the number 1 and the exact text "Task1" give task 1, so both 0 and the
// lower-case "task1" fall to Task2.
TEST(TaskKinds, TasksByNumberAndSection) {
    EXPECT_EQ(taskSection(taskFromNumber(1)), "Task1");
    EXPECT_EQ(taskSection(taskFromNumber(2)), "Task2");
    EXPECT_EQ(taskFromNumber(0), TaskId::Task2);  // anything but 1 is task 2
    EXPECT_EQ(taskFromSection("Task1"), TaskId::Task1);
    EXPECT_EQ(taskFromSection("task1"), TaskId::Task2);
    EXPECT_EQ(taskName(TaskId::Task2), "任务二");
}

TEST(TaskKinds, StoredModesAndUnknownCodes) {
    const struct {
        int code;
        TaskMode mode;
        const char* name;
    } cases[] = {{0, TaskMode::None, ""},         {1, TaskMode::Daily, "每天定时"},
                 {2, TaskMode::Weekly, "每周定时"}, {3, TaskMode::Delay, "延时定时"},
                 {4, TaskMode::OneTime, "一次性定时"}, {5, TaskMode::Condition, "条件触发"},
                 {6, TaskMode::Other, ""},
                 {-1, TaskMode::Other, ""}};
    // Codes 0 to 5 round-trip through taskModeCode; 6 and -1 both read as Other, which has no
    // single code of its own, so the reverse check skips it.
    for (const auto& c : cases) {
        EXPECT_EQ(taskModeFromCode(c.code), c.mode) << c.code;
        EXPECT_EQ(taskModeName(c.mode), c.name) << c.code;
        if (c.mode != TaskMode::Other) EXPECT_EQ(taskModeCode(c.mode), c.code);
    }
}

// Halt and Other share power-off's word, so an unknown code (7, 0, -1) is worded as power-off yet
// carries no exit request; only codes 1 to 4 map to an ExitAction, and Restart maps to
// ExitAction::Reboot.
TEST(TaskKinds, StoredActionsTheirWordsAndRequests) {
    const struct {
        int code;
        TaskAction action;
        const char* word;
        std::optional<ExitAction> exit;
    } cases[] = {
        {1, TaskAction::PowerOff, "关机", ExitAction::PowerOff},
        {2, TaskAction::Restart, "重启", ExitAction::Reboot},
        {3, TaskAction::LogOff, "注销", ExitAction::LogOff},
        {4, TaskAction::Halt, "关机", ExitAction::Halt},
        {5, TaskAction::RunPrograms, "运行", std::nullopt},
        {6, TaskAction::TipOnly, "提示", std::nullopt},
        {7, TaskAction::Other, "关机", std::nullopt},
        {0, TaskAction::Other, "关机", std::nullopt},
        {-1, TaskAction::Other, "关机", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(taskActionFromCode(c.code), c.action);
        EXPECT_EQ(taskActionWord(c.action), c.word);
        EXPECT_EQ(taskActionInfo(c.action).exit, c.exit);
    }
}

// The status's words and JSON names come from these rows.
TEST(TaskKinds, StatusWordsAndJsonNames) {
    const struct {
        int code;
        const char* word;
        const char* key;
    } modes[] = {{0, "未设置", "none"}, {1, "每天", "daily"},   {2, "每周", "weekly"},
                 {3, "延时", "delay"},  {4, "一次性", "once"}, {5, "条件", "condition"},
                 {9, "未设置", "none"}};
    // The unknown code 9 reads as Other, which shares None's word and key, so an unknown stored
    // mode shows as not set.
    for (const auto& c : modes) {
        const TaskModeInfo& info = taskModeInfo(taskModeFromCode(c.code));
        EXPECT_STREQ(info.word, c.word) << c.code;
        EXPECT_STREQ(info.key, c.key) << c.code;
    }
    const struct {
        int code;
        const char* key;
    } actions[] = {{1, "poweroff"}, {2, "restart"},  {3, "logoff"},    {4, "halt"},
                   {5, "run"},      {6, "tip"},      {8, "suspend"},   {9, "hibernate"},
                   {10, "lock"},    {7, "none"},     {0, "none"}};
    // Codes 8 to 10 get their own keys; 7 and 0 read as Other, whose key is the same "none" that
    // TaskAction::None has.
    for (const auto& c : actions)
        EXPECT_STREQ(taskActionInfo(taskActionFromCode(c.code)).key, c.key) << c.code;
}

// An unset task names no action, whatever RunOption holds; no stored code reads as none.
TEST(TaskKinds, AnUnsetTaskNamesNoAction) {
    // RunOption 2 reads as Restart once a mode is set, but neither None nor Other names any
    // action.
    for (TaskMode mode : {TaskMode::None, TaskMode::Other}) {
        EXPECT_FALSE(isSetMode(mode));
        EXPECT_EQ(namedTaskAction(mode, 2), TaskAction::None);
    }
    EXPECT_EQ(namedTaskAction(TaskMode::Delay, 2), TaskAction::Restart);
    // A stored 0 is Other, not None: only an unset mode gives None.
    EXPECT_EQ(namedTaskAction(TaskMode::Daily, 0), TaskAction::Other);
    const TaskActionInfo& none = taskActionInfo(TaskAction::None);
    EXPECT_EQ(none.code, 0);
    EXPECT_STREQ(none.word, "");
    EXPECT_STREQ(none.key, "none");
    EXPECT_FALSE(none.exit);
}

// Both task dialogs make their action radios from this list: its order is the dialog's, and
// each radio stores its action's own code.
TEST(TaskKinds, TheTaskDialogsActionsInTheirOrder) {
    std::vector<int> codes;
    std::vector<std::string> captions;
    // Each choice's code must read back to its own action through taskActionFromCode; code 7 has
    // no place in the list.
    for (const TaskActionInfo& choice : choosableTaskActions()) {
        codes.push_back(choice.code);
        captions.push_back(choice.caption);
        EXPECT_EQ(taskActionFromCode(choice.code), choice.action);
    }
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 10}));
    EXPECT_EQ(captions.front(), "关机（关电源）");
    EXPECT_EQ(captions.back(), "锁定");
}

// Weekdays are numbered 1 to 7 from Sunday, so 7 is Saturday; 0 and 8 fall outside and give empty
// keys and names.
TEST(TaskKinds, WeekdaysFromSunday) {
    EXPECT_EQ(weekdayOf(1).flagKey, "TaskMode2Sun");
    EXPECT_EQ(weekdayOf(7).timeKey, "TaskMode2SatTime");
    EXPECT_EQ(weekdayOf(3).name, "星期二");
    EXPECT_EQ(weekdayOf(0).flagKey, "");
    EXPECT_EQ(weekdayOf(8).name, "");
}

}  // namespace
}  // namespace kelvaro
