/*
 * Builds each task's status from its stored settings and from what the running copy reports, then
 * renders it either as one line of text per task or as a single JSON object. ReadTaskStatus fills
 * a TaskStatus, and StatusText and StatusJson read the tasks of a ProgramStatus in order. The
 * helpers here are shared by both forms, so the run-state table, the moment format and the
 * condition fields look the same in each. The next moment and the time left are filled in only for
 * a started task whose due second is known.
 */
#include "core/app/TaskStatusReport.h"

#include <cstdio>

#include "core/condition/ConditionKinds.h"
#include "core/config/SettingKeys.h"
#include "core/shared/IntegerText.h"
#include "core/shared/Task.h"
#include "translation/Translation.h"

namespace kelvaro {
namespace {

// Pairs a run state with its word, marked for translation and translated where it is used, and
// with its stable JSON key.
struct RunStateName {
    TaskRunWord state;
    const char* word;
    const char* key;
};

constexpr RunStateName kRunStates[] = {
    {TaskRunWord::Started, N_("已启动"), "started"},
    {TaskRunWord::Paused, N_("已暂停"), "paused"},
    {TaskRunWord::Stopped, N_("未启动"), "stopped"},
};

// Any state missing from the table falls back to the third entry, the stopped one.
const RunStateName& runStateName(TaskRunWord state) {
    for (const RunStateName& name : kRunStates)
        if (name.state == state) return name;
    return kRunStates[2];
}

// Zero-padded year, month, day, hour, minute and second from the decoded civil time, for example
// "2024-03-05 07:08:09".
std::string momentText(DateTime moment) {
    const CivilDateTime c = decodeDateTime(moment);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day,
                  c.hour, c.minute, c.second);
    return text;
}

// For example, 90061 seconds gives 1 day and 3661 left over, written "01:01:01" after "1" and the
// translated days mark. Under a day only hh:mm:ss is written. The tray tooltip parses this shape
// back by looking for the same translated mark.
std::string leftText(std::int64_t seconds) {
    const std::int64_t days = seconds / 86400;
    const std::int64_t rest = seconds % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(rest / 3600),
                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return days > 0 ? std::to_string(days) + tr("天，") + text : std::string(text);
}

std::string jsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// One decimal place, so 12.345 becomes "12.3"; a missing value becomes JSON null.
std::string numberJson(std::optional<double> value) {
    if (!value) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", *value);
    return text;
}

// The condition mode's own fields: the kind by name and code, the value measured last.
std::string conditionJson(const TaskStatus& task) {
    // Tasks in other modes add no keys, so their JSON objects have no condition, conditionCode or
    // measured fields.
    if (task.mode != TaskMode::Condition) return "";
    const ConditionKind kind = conditionKindFromCode(task.conditionKind);
    return std::string(",\"condition\":") + jsonString(conditionKindKey(kind)) +
           ",\"conditionCode\":" + std::to_string(task.conditionKind) +
           ",\"measured\":" + numberJson(task.measured);
}

// What is watched and, while started, what was measured: "无人使用 20 分钟后，已 3 分 05 秒无输入".
std::string conditionText(const TaskStatus& task) {
    // Appended to the text line directly after the action word; empty for other modes.
    if (task.mode != TaskMode::Condition) return "";
    std::string text = tr("，") + task.conditionPhrase;
    if (task.state == TaskRunWord::Started)
        text += tr("，") + measuredText(conditionKindFromCode(task.conditionKind), task.measured);
    return text;
}

// A condition task's settings as the status line names them; a bad number as 0.
std::string readConditionPhrase(const ConfigFile& config, TaskId task) {
    ConditionSettings settings;
    settings.kind = conditionKindFromCode(config.read(task, keys::TaskMode5Kind));
    settings.minutes = parseInteger(config.read(task, keys::TaskMode5Minutes)).value_or(0);
    settings.program = config.read(task, keys::TaskMode5Program);
    settings.threshold =
        config.read(task, keys::conditionThreshold(defaultConditionThreshold(settings.kind)));
    return conditionPhrase(settings);
}

// The keys come in a fixed order, with the condition fields, when present, placed just before
// resumesOnStart. A missing next moment or time left is written as null.
std::string taskJson(const TaskStatus& task) {
    const std::string next = task.next ? jsonString(momentText(*task.next)) : "null";
    const std::string left = task.secondsLeft ? std::to_string(*task.secondsLeft) : "null";
    const TaskActionInfo& action = taskActionInfo(task.action);
    return std::string("{\"task\":") + std::to_string(task.number) +
           ",\"mode\":" + jsonString(taskModeInfo(task.mode).key) +
           ",\"modeCode\":" + std::to_string(task.modeCode) +
           ",\"state\":" + jsonString(runStateName(task.state).key) +
           ",\"action\":" + jsonString(action.key) +
           ",\"actionCode\":" + std::to_string(task.actionCode) +
           ",\"actionWord\":" + jsonString(action.word) + ",\"next\":" + next +
           ",\"secondsLeft\":" + left + conditionJson(task) +
           ",\"resumesOnStart\":" + (task.resumesOnStart ? "true" : "false") + "}";
}

// The task name, mode and state come first, then the action, the condition, the next moment and
// the time left, each only when present. The note about starting automatically appears only while
// the program is not running.
std::string taskLine(const TaskStatus& task, bool running) {
    std::string line = std::string(taskName(taskFromNumber(task.number))) + tr("：") +
                       taskModeWord(task.mode) + tr("，") + tr(runStateName(task.state).word);
    if (task.action != TaskAction::None) line += std::string(tr("，")) + taskActionWord(task.action);
    line += conditionText(task);
    if (task.next) line += tr("，下次 ") + momentText(*task.next);
    if (task.secondsLeft) line += tr("，还剩 ") + leftText(*task.secondsLeft);
    if (!running && task.resumesOnStart) line += tr("，程序启动时自动启动");
    return line + "\n";
}

}  // namespace

TaskStatus ReadTaskStatus(const ConfigFile& config, const Clock& clock, int number,
                          const TaskRunInfo& run) {
    // Held across every read below.
    const ConfigFile::Moment moment(config);
    const TaskId task = taskFromNumber(number);
    TaskStatus status;
    status.number = number;
    status.modeCode = config.read(task, keys::TaskMode);
    status.mode = taskModeFromCode(status.modeCode);
    // An action that does not read is none, not the power-off a missing one would be.
    const auto runOption = config.readValidInteger(task, keys::RunOption);
    // A stored option that passes the integer check is still mapped through the mode, so it can
    // come out as None for the mode.
    status.action = runOption ? namedTaskAction(status.mode, *runOption) : TaskAction::None;
    // actionCode keeps its default of 0 whenever no action is named.
    if (status.action != TaskAction::None) status.actionCode = *runOption;
    status.state = run.state;
    // Only a stored 1 counts; any other value leaves it false.
    status.resumesOnStart = config.read(task, keys::RunState) == 1;
    if (status.mode == TaskMode::Condition) {
        status.conditionKind = config.read(task, keys::TaskMode5Kind);
        status.conditionPhrase = readConditionPhrase(config, task);
        // The measured value is kept only for a started task, so the text line shows a measurement
        // only then.
        if (run.state == TaskRunWord::Started) status.measured = run.measured;
    }
    // A paused or stopped task, or a started one with no due second, returns here without a next
    // moment or a time left.
    if (run.state != TaskRunWord::Started || !run.nextActionSecond) return status;
    const std::int64_t next = *run.nextActionSecond;
    status.next = fromMilliseconds(next * 1000);
    const std::int64_t ms = next * 1000 - toMilliseconds(clock.now());
    // Integer division truncates, and an overdue moment gives 0. For a due second of 1000 with now
    // at 995000 ms, 5000 ms gives 5; with now at 999400 ms, 600 ms gives 0.
    status.secondsLeft = ms > 0 ? ms / 1000 : 0;
    return status;
}

std::string StatusText(const ProgramStatus& status) {
    // Rehearsal is mentioned only while the program is running.
    std::string text = status.running ? (status.rehearsal ? tr("Kelvaro 正在运行（演习）。\n")
                                                          : tr("Kelvaro 正在运行。\n"))
                                      : tr("Kelvaro 没有运行。\n");
    for (const TaskStatus& task : status.tasks) text += taskLine(task, status.running);
    return text;
}

std::string StatusJson(const ProgramStatus& status) {
    // Writes exactly the two entries of the fixed two-task array, followed by a newline.
    return std::string("{\"running\":") + (status.running ? "true" : "false") +
           ",\"rehearsal\":" + (status.rehearsal ? "true" : "false") + ",\"tasks\":[" +
           taskJson(status.tasks[0]) + "," + taskJson(status.tasks[1]) + "]}\n";
}

}  // namespace kelvaro
