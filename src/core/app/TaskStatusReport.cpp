#include "core/app/TaskStatusReport.h"

#include <cstdio>

#include "core/config/SettingKeys.h"
#include "core/shared/Task.h"

namespace kelvaro {
namespace {

struct RunStateName {
    TaskRunWord state;
    const char* word;
    const char* key;
};

constexpr RunStateName kRunStates[] = {
    {TaskRunWord::Started, "已启动", "started"},
    {TaskRunWord::Paused, "已暂停", "paused"},
    {TaskRunWord::Stopped, "未启动", "stopped"},
};

const RunStateName& runStateName(TaskRunWord state) {
    for (const RunStateName& name : kRunStates)
        if (name.state == state) return name;
    return kRunStates[2];
}

std::string momentText(DateTime moment) {
    const CivilDateTime c = decodeDateTime(moment);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day,
                  c.hour, c.minute, c.second);
    return text;
}

std::string leftText(std::int64_t seconds) {
    const std::int64_t days = seconds / 86400;
    const std::int64_t rest = seconds % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(rest / 3600),
                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return days > 0 ? std::to_string(days) + "天，" + text : std::string(text);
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
           ",\"secondsLeft\":" + left +
           ",\"resumesOnStart\":" + (task.resumesOnStart ? "true" : "false") + "}";
}

std::string taskLine(const TaskStatus& task, bool running) {
    std::string line = std::string(taskName(taskFromNumber(task.number))) + "：" +
                       taskModeInfo(task.mode).word + "，" + runStateName(task.state).word;
    if (task.action != TaskAction::None) line += std::string("，") + taskActionWord(task.action);
    if (task.next) line += "，下次 " + momentText(*task.next);
    if (task.secondsLeft) line += "，还剩 " + leftText(*task.secondsLeft);
    if (!running && task.resumesOnStart) line += "，程序启动时自动启动";
    return line + "\n";
}

}  // namespace

TaskStatus ReadTaskStatus(const ConfigFile& config, const Clock& clock, int number,
                          const TaskRunInfo& run) {
    const ConfigFile::Moment moment(config);
    const TaskId task = taskFromNumber(number);
    TaskStatus status;
    status.number = number;
    status.modeCode = config.read(task, keys::TaskMode);
    status.mode = taskModeFromCode(status.modeCode);
    // An action that does not read is none, not the power-off a missing one would be.
    const auto runOption = config.readValidInteger(task, keys::RunOption);
    status.action = runOption ? namedTaskAction(status.mode, *runOption) : TaskAction::None;
    if (status.action != TaskAction::None) status.actionCode = *runOption;
    status.state = run.state;
    status.resumesOnStart = config.read(task, keys::RunState) == 1;
    if (run.state != TaskRunWord::Started || !run.nextActionSecond) return status;
    const std::int64_t next = *run.nextActionSecond;
    status.next = fromMilliseconds(next * 1000);
    const std::int64_t ms = next * 1000 - toMilliseconds(clock.now());
    status.secondsLeft = ms > 0 ? ms / 1000 : 0;
    return status;
}

std::string StatusText(const ProgramStatus& status) {
    std::string text = status.running ? (status.rehearsal ? "Kelvaro 正在运行（演习）。\n"
                                                          : "Kelvaro 正在运行。\n")
                                      : "Kelvaro 没有运行。\n";
    for (const TaskStatus& task : status.tasks) text += taskLine(task, status.running);
    return text;
}

std::string StatusJson(const ProgramStatus& status) {
    return std::string("{\"running\":") + (status.running ? "true" : "false") +
           ",\"rehearsal\":" + (status.rehearsal ? "true" : "false") + ",\"tasks\":[" +
           taskJson(status.tasks[0]) + "," + taskJson(status.tasks[1]) + "]}\n";
}

}  // namespace kelvaro
