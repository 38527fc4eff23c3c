#pragma once
// What other windows may do to a task: the notice's menu and the task settings dialog go
// through the main window's buttons and switch, as a user would.
#include <string>

namespace kelvaro {

class TaskControl {
public:
    virtual ~TaskControl() = default;
    virtual bool isRunning(const std::string& task) const = 0;
    // Task1StopButtonClick or Task2StopButtonClick, as if the button were pressed.
    virtual void pressStopButton(const std::string& task) = 0;
    virtual void pauseTask(const std::string& task) = 0;  // PauseTask
    // Selects the task on the main window's task switch and runs its click handler.
    virtual void selectTaskSwitch(int task) = 0;
};

}  // namespace kelvaro
