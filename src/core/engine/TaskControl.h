#pragma once
// What other windows may do to a task: the notice's menu and the task settings dialog go
// through the main window's buttons and switch, as a user would.
#include "core/shared/Task.h"

namespace kelvaro {

class TaskControl {
public:
    virtual ~TaskControl() = default;
    virtual bool isRunning(TaskId task) const = 0;
    // As if the task's stop button were pressed.
    virtual void pressStopButton(TaskId task) = 0;
    virtual void pauseTask(TaskId task) = 0;  // PauseTask
    // Selects the task on the main window's task switch and runs its click handler.
    virtual void selectTaskSwitch(int task) = 0;
    // Changes when the task takes its notice back (a condition that broke before the
    // action); a task that never does stays at 0.
    virtual int noticeRound(TaskId) const { return 0; }
};

}  // namespace kelvaro
