#include "core/app/TaskStatusReport.h"

#include <cstdio>

#include "core/config/SettingKeys.h"
#include "core/engine/Schedule.h"
#include "core/shared/Task.h"
#include "core/time/TimeText.h"

namespace kelvaro {
namespace {


struct ModeName {
    const char* word;
    const char* key;
};

ModeName modeName(int mode) {
    switch (mode) {
        case 1:
            return {"每天", "daily"};
        case 2:
            return {"每周", "weekly"};
        case 3:
            return {"延时", "delay"};
        case 4:
            return {"一次性", "once"};
        default:
            return {"未设置", "none"};
    }
}

const char* actionKey(int action) {
    switch (action) {
        case 1:
            return "poweroff";
        case 2:
            return "restart";
        case 3:
            return "logoff";
        case 4:
            return "halt";
        case 5:
            return "run";
        case 6:
            return "tip";
        case 8:
            return "suspend";
        case 9:
            return "hibernate";
        case 10:
            return "lock";
        default:
            return "none";
    }
}

const char* stateWord(TaskRunWord state) {
    switch (state) {
        case TaskRunWord::Started:
            return "已启动";
        case TaskRunWord::Paused:
            return "已暂停";
        case TaskRunWord::Stopped:
            break;
    }
    return "未启动";
}

const char* stateKey(TaskRunWord state) {
    switch (state) {
        case TaskRunWord::Started:
            return "started";
        case TaskRunWord::Paused:
            return "paused";
        case TaskRunWord::Stopped:
            break;
    }
    return "stopped";
}

// The moment of a time of day: today if it is still ahead, else tomorrow.
DateTime nextTimeOfDay(DateTime now, DateTime timeOfDay) {
    const DateTime today = dateOf(now) + timeOfDay;
    return toMilliseconds(today) > toMilliseconds(now) ? today : incDay(today, 1);
}

std::optional<DateTime> nextMoment(const ConfigFile& config, const Clock& clock, TaskId task,
                                   int mode) {
    const DateTime now = clock.now();
    switch (mode) {
        case 1:
            if (const auto time = parseTime(config.read(task, keys::TaskMode1Time)))
                return nextTimeOfDay(now, *time);
            return std::nullopt;
        case 2: {
            const WeeklySlot slot =
                NextWeeklySlot(config, clock, task, BuildWeekList(config, clock, task));
            return incDay(dateOf(now), slot.dayOffset) + slot.time;
        }
        case 4: {
            const auto date = parseDate(config.read(task, keys::TaskMode4Date));
            const auto time = parseTime(config.read(task, keys::TaskMode4Time));
            if (date && time) return *date + *time;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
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
    return std::string("{\"task\":") + std::to_string(task.number) +
           ",\"mode\":" + jsonString(modeName(task.mode).key) +
           ",\"modeCode\":" + std::to_string(task.mode) +
           ",\"state\":" + jsonString(stateKey(task.state)) +
           ",\"action\":" + jsonString(actionKey(task.action)) +
           ",\"actionCode\":" + std::to_string(task.action) +
           ",\"actionWord\":" + jsonString(task.actionWord) + ",\"next\":" + next +
           ",\"secondsLeft\":" + left +
           ",\"resumesOnStart\":" + (task.resumesOnStart ? "true" : "false") + "}";
}

}  // namespace

TaskStatus ReadTaskStatus(const ConfigFile& config, const Clock& clock, int number,
                          const TaskRunInfo& run) {
    const TaskId task = taskFromNumber(number);
    TaskStatus status;
    status.number = number;
    status.mode = config.read(task, keys::TaskMode);
    // An action that does not read is none, not the power-off a missing one would be.
    status.action = config.readValidInteger(task, keys::RunOption).value_or(0);
    status.actionWord = GetActionWord(config, task);
    status.state = run.state;
    status.resumesOnStart = config.read(task, keys::RunState) == 1;
    if (run.state != TaskRunWord::Started) return status;
    const DateTime now = clock.now();
    if (status.mode == 3) {
        status.secondsLeft = run.delaySecondsLeft;
        status.next = fromMilliseconds(toMilliseconds(now) + run.delaySecondsLeft * 1000LL);
        return status;
    }
    try {
        status.next = nextMoment(config, clock, task, status.mode);
    } catch (const BadStoredValue&) {
        status.next.reset();
    }
    if (status.next) {
        const std::int64_t ms = toMilliseconds(*status.next) - toMilliseconds(now);
        status.secondsLeft = ms > 0 ? ms / 1000 : 0;
    }
    return status;
}

std::string StatusText(const ProgramStatus& status) {
    std::string text = status.running ? (status.rehearsal ? "Kelvaro 正在运行（演习）。\n"
                                                          : "Kelvaro 正在运行。\n")
                                      : "Kelvaro 没有运行。\n";
    for (const TaskStatus& task : status.tasks) {
        text += std::string(taskName(taskFromNumber(task.number))) + "：" +
                modeName(task.mode).word + "，" + stateWord(task.state) + "，" + task.actionWord;
        if (task.next) text += "，下次 " + momentText(*task.next);
        if (task.secondsLeft) text += "，还剩 " + leftText(*task.secondsLeft);
        if (!status.running && task.resumesOnStart) text += "，程序启动时自动启动";
        text += "\n";
    }
    return text;
}

std::string StatusJson(const ProgramStatus& status) {
    return std::string("{\"running\":") + (status.running ? "true" : "false") +
           ",\"rehearsal\":" + (status.rehearsal ? "true" : "false") + ",\"tasks\":[" +
           taskJson(status.tasks[0]) + "," + taskJson(status.tasks[1]) + "]}\n";
}

}  // namespace kelvaro
