#pragma once
// Both tasks as the command line reports them: mode, state, action, the next moment the
// task fires and the time left, as text for people or as one JSON object for scripts.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/config/ConfigFile.h"
#include "core/shared/TaskKinds.h"
#include "core/time/DateTime.h"

namespace kelvaro {

enum class TaskRunWord { Started, Paused, Stopped };

struct TaskStatus {
    int number = 1;
    TaskMode mode = TaskMode::None;
    int modeCode = 0;  // TaskMode as stored
    // None for a task without a mode it can run in: an unset task names no action.
    TaskAction action = TaskAction::None;
    int actionCode = 0;  // RunOption as stored; 0 for an unset task
    TaskRunWord state = TaskRunWord::Stopped;
    bool resumesOnStart = false;  // RunState 1: started again when the program starts
    std::optional<DateTime> next;
    std::optional<std::int64_t> secondsLeft;
    // The condition mode: what is watched ("无人使用 20 分钟后") and the value measured last.
    int conditionKind = 0;  // TaskMode5Kind
    std::string conditionPhrase;
    std::optional<double> measured;
};

struct ProgramStatus {
    bool running = false;
    bool rehearsal = false;
    std::array<TaskStatus, 2> tasks;
};

// What the running copy knows of a task beyond its settings.
struct TaskRunInfo {
    TaskRunWord state = TaskRunWord::Stopped;
    // The wall second its action is due, as the engine's tick works it out.
    std::optional<std::int64_t> nextActionSecond;
    // A started condition task: the value measured last.
    std::optional<double> measured;
};

// A task that is not started has no next moment; nor has one whose stored values do not
// parse.
TaskStatus ReadTaskStatus(const ConfigFile& config, const Clock& clock, int number,
                          const TaskRunInfo& run);

std::string StatusText(const ProgramStatus& status);
std::string StatusJson(const ProgramStatus& status);

}  // namespace kelvaro
