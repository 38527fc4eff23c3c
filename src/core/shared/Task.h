#pragma once
// The two tasks. Each is stored in its own INI section, "Task1" or "Task2", and shown
// by number on the task switch; these are the only conversions between the three forms.
#include <array>
#include <string>
#include <string_view>
#include "translation/Translation.h"

namespace kelvaro {

enum class TaskId { Task1 = 1, Task2 = 2 };

inline constexpr std::array<TaskId, 2> kTaskIds{TaskId::Task1, TaskId::Task2};

inline int taskNumber(TaskId task) { return static_cast<int>(task); }
// 1 is task 1 and any other number task 2, so a number out of range still names a task.
inline TaskId taskFromNumber(int number) { return number == 1 ? TaskId::Task1 : TaskId::Task2; }

inline const std::string& taskSection(TaskId task) {
    static const std::string sections[] = {"Task1", "Task2"};
    return sections[taskNumber(task) - 1];
}
// "Task1" is task 1; any other section name task 2.
inline TaskId taskFromSection(std::string_view section) {
    return section == "Task1" ? TaskId::Task1 : TaskId::Task2;
}

inline std::string taskName(TaskId task) { return task == TaskId::Task1 ? tr("任务一") : tr("任务二"); }

}  // namespace kelvaro
