#pragma once
// The stored values of a task that have to parse before it can tick. A bad one throws
// BadStoredValue; the caller hands it to report(), which warns the user once per task and
// key, until the value reads again or the user starts the task anew.
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "core/condition/ConditionKinds.h"
#include "core/config/ConfigFile.h"
#include "core/engine/Schedule.h"
#include "core/shared/MainView.h"
#include "core/shared/Task.h"
#include "core/time/DateTime.h"

namespace kelvaro {

class TaskValueReader {
public:
    TaskValueReader(const ConfigFile& config, MainView& view) : config_(config), view_(view) {}

    int lead(TaskId task);  // minutes of the tip before the action
    // RunOption: a text that is no number is no action, never the default power-off.
    int actionCode(TaskId task);
    DateTime time(TaskId task, TextSetting setting);
    int delayMinutes(TaskId task);
    DateTime oneTimeMoment(TaskId task);
    // The condition mode's settings; a number that does not parse throws.
    ConditionSettings condition(TaskId task);
    // The Chinese date/time text, or the stored texts as they are (reported) when one is bad.
    std::string formatOrReport(TaskId task, std::string_view dateKey, const std::string& dateText,
                               std::string_view timeKey, const std::string& timeText);

    void report(const BadStoredValue& bad);
    // A start is the user's request: a bad value is reported again even if it was before.
    void forgetReports(TaskId task);

private:
    int integer(TaskId task, TextSetting setting);
    void markReadable(TaskId task, std::string_view key);

    const ConfigFile& config_;
    MainView& view_;
    std::set<std::pair<TaskId, std::string>> reported_;  // (task, key) shown once
};

}  // namespace kelvaro
