#pragma once
// The task engine as the task settings dialog sees it, and its adapter over TaskEngine.
#include <string>

#include "core/engine/TaskEngine.h"

namespace kelvaro {

class TaskSettingsEngine {
public:
    virtual ~TaskSettingsEngine() = default;
    virtual bool isRunning(const std::string& task) const = 0;
    // Task1StopButtonClick or Task2StopButtonClick, as if the button were pressed.
    virtual void pressStopButton(const std::string& task) = 0;
    // Selects the task on the main window's task switch and runs its click handler.
    virtual void selectTaskSwitch(int task) = 0;
};

class EngineForTaskSettings : public TaskSettingsEngine {
public:
    explicit EngineForTaskSettings(TaskEngine& engine) : engine_(engine) {}
    bool isRunning(const std::string& task) const override { return engine_.isRunning(task); }
    void pressStopButton(const std::string& task) override { engine_.stopButtonClick(task); }
    void selectTaskSwitch(int task) override { engine_.selectTaskSwitch(task); }

private:
    TaskEngine& engine_;
};

}  // namespace kelvaro
