#pragma once
// What a task does and when, as stored in its section (TaskMode, RunOption). A stored code
// the program does not know stays representable as Other, so reading never loses it.
#include <optional>
#include <span>
#include <string>

#include "platform/PowerControl.h"

namespace kelvaro {

enum class TaskMode { None, Daily, Weekly, Delay, OneTime, Condition, Other };

struct TaskModeInfo {
    TaskMode mode;
    int code;          // the stored TaskMode; Other has no code of its own: -1
    const char* name;  // untranslated: "每天定时" ... in captions and notices; empty for a task without a mode
    const char* word;  // untranslated: "每天" ... in the status lines; "未设置" for a task without a mode
    const char* key;   // "daily" ... in the status as JSON; "none" for a task without a mode
};

const TaskModeInfo& taskModeInfo(TaskMode mode);
TaskMode taskModeFromCode(int code);
inline int taskModeCode(TaskMode mode) { return taskModeInfo(mode).code; }
// "每天定时" ... for the five modes a task can run in, else empty; in the user's language.
std::string taskModeName(TaskMode mode);
// "每天" ... in the status lines, "未设置" for a task without a mode.
std::string taskModeWord(TaskMode mode);
// The five modes a task can be started in; None and an unknown code are an unset task.
inline bool isSetMode(TaskMode mode) { return mode != TaskMode::None && mode != TaskMode::Other; }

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
    None,  // what an unset task names: no action
    Other
};

struct TaskActionInfo {
    TaskAction action;
    int code;  // the stored RunOption
    // Untranslated: "关机" ... in status lines and notices, where a language may write it
    // otherwise than as a menu's caption (its context is "action").
    const char* word;
    std::optional<ExitAction> exit;  // the request made of the system, if any
    const char* key;  // "poweroff" ... in the status as JSON
    const char* caption;  // untranslated: "关机（关电源）" ... its radio in the task dialog
    const char* radio;    // its radio's object name, stable for tests and style sheets
};

// An unknown code is Other: it asks nothing of the system and reads as "关机". No stored
// code reads as None.
const TaskActionInfo& taskActionInfo(TaskAction action);
TaskAction taskActionFromCode(int code);
// The action a task names: None while it has no mode it could run in.
inline TaskAction namedTaskAction(TaskMode mode, int runOption) {
    return isSetMode(mode) ? taskActionFromCode(runOption) : TaskAction::None;
}
// In the user's language; empty for None.
std::string taskActionWord(TaskAction action);
// The actions a task can be set to, in the task dialog's order: every front end makes its
// radio buttons from these rows alone.
std::span<const TaskActionInfo> choosableTaskActions();
// The first captions are long and go two to a line; the short ones after share one line.
inline constexpr int kLongActionCaptions = 6;
// Every request made of the system: carried out late, each would cost the user's work.
inline bool isPowerAction(TaskAction action) { return taskActionInfo(action).exit.has_value(); }
// Sleep and lock: the session and the program go on, and no close mode applies.
inline bool keepsSession(TaskAction action) {
    const auto exit = taskActionInfo(action).exit;
    return exit && keepsSession(*exit);
}

}  // namespace kelvaro
