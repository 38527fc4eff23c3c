#pragma once
// What the tick asks of the rest of the program at a task's tip and firing moments, and
// when the settings file has vanished.
#include "core/shared/Task.h"

namespace kelvaro {

class TaskActions {
public:
    virtual ~TaskActions() = default;
    virtual void ShowTaskNotice(TaskId task) = 0;
    virtual void ExecuteTaskAction(TaskId task) = 0;
};

class ProgramControl {
public:
    virtual ~ProgramControl() = default;
    virtual void quitProgram() = 0;  // the quit command, quit
    virtual void RestartSelf() = 0;  // starts the program again once this one has ended
    virtual bool isQuitting() const = 0;  // a quit has begun: nothing may fire any more
};

}  // namespace kelvaro
