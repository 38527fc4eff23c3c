#pragma once
// What a task does and when, as stored in its section (TaskMode, RunOption). A stored code
// the program does not know stays representable as Other, so reading never loses it.
#include <optional>
#include <string>

#include "platform/PowerControl.h"

namespace kelvaro {

enum class TaskMode { None, Daily, Weekly, Delay, OneTime, Condition, Other };

TaskMode taskModeFromCode(int code);
int taskModeCode(TaskMode mode);  // Other has no code of its own: -1
// "每天定时" ... for the five modes a task can run in, else empty.
std::string taskModeName(TaskMode mode);

enum class TaskAction {
    PowerOff,
    Restart,
    LogOff,
    Halt,
    RunPrograms,
    TipOnly,
    Suspend,
    Hibernate,
    Lock,
    Other
};

struct TaskActionInfo {
    TaskAction action;
    int code;  // the stored RunOption
    const char* word;  // "关机" ... in status lines and notices
    std::optional<ExitAction> exit;  // the request made of the system, if any
};

// An unknown code is Other: it asks nothing of the system and reads as "关机".
const TaskActionInfo& taskActionInfo(TaskAction action);
TaskAction taskActionFromCode(int code);
inline const char* taskActionWord(TaskAction action) { return taskActionInfo(action).word; }
// Sleep and lock: the session and the program go on, and no close mode applies.
inline bool keepsSession(TaskAction action) {
    const auto exit = taskActionInfo(action).exit;
    return exit && keepsSession(*exit);
}

}  // namespace kelvaro
