#pragma once
// Both tasks as the command line reports them: mode, state, action, the next moment the
// task fires and the time left, as text for people or as one JSON object for scripts.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/config/ConfigFile.h"
#include "core/time/DateTime.h"

namespace kelvaro {

enum class TaskRunWord { Started, Paused, Stopped };

struct TaskStatus {
    int number = 1;
    int mode = 0;    // TaskMode
    int action = 1;  // RunOption
    TaskRunWord state = TaskRunWord::Stopped;
    std::string actionWord;
    bool resumesOnStart = false;  // RunState 1: started again when the program starts
    std::optional<DateTime> next;
    std::optional<std::int64_t> secondsLeft;
};

struct ProgramStatus {
    bool running = false;
    bool rehearsal = false;
    std::array<TaskStatus, 2> tasks;
};

// What the running copy knows of a task beyond its settings.
struct TaskRunInfo {
    TaskRunWord state = TaskRunWord::Stopped;
    std::int64_t delaySecondsLeft = 0;  // a started delay task's countdown
};

// A stopped or paused task has no next moment; nor has one whose stored values do not parse.
TaskStatus ReadTaskStatus(const ConfigFile& config, const Clock& clock, int number,
                          const TaskRunInfo& run);

std::string StatusText(const ProgramStatus& status);
std::string StatusJson(const ProgramStatus& status);

}  // namespace kelvaro
