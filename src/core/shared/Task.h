#pragma once
// The two tasks are named by their INI section, "Task1" or "Task2".
#include <string>
#include <string_view>

namespace kelvaro {

inline const std::string kTask1 = "Task1";
inline const std::string kTask2 = "Task2";

// Per-task state is chosen by comparing with "Task1": anything else means task 2.
inline int taskNumber(std::string_view task) { return task == "Task1" ? 1 : 2; }
inline const std::string& taskSection(int number) { return number == 1 ? kTask1 : kTask2; }
inline const char* taskName(std::string_view task) {
    return taskNumber(task) == 1 ? "任务一" : "任务二";
}

}  // namespace kelvaro
