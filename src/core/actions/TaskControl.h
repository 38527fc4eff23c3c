#pragma once
// What a notice may do to its task: the engine's running flags, the main window's stop
// buttons and the pause command.
#include <string>

namespace kelvaro {

class TaskControl {
public:
    virtual ~TaskControl() = default;
    virtual bool isRunning(const std::string& task) const = 0;
    virtual void stopTask(const std::string& task) = 0;   // Task1StopButtonClick / Task2...
    virtual void pauseTask(const std::string& task) = 0;  // PauseTask
};

}  // namespace kelvaro
