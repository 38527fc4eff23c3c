#pragma once
// A notice's view of the engine: its running flags, the stop buttons' handlers, pausing.
#include "core/actions/TaskControl.h"
#include "core/engine/TaskEngine.h"
#include "core/shared/Task.h"

namespace kelvaro {

class EngineTaskControl : public TaskControl {
public:
    explicit EngineTaskControl(TaskEngine& engine) : engine_(engine) {}
    bool isRunning(const std::string& task) const override { return engine_.isRunning(task); }
    void stopTask(const std::string& task) override {
        if (taskNumber(task) == 1)
            engine_.Task1StopButtonClick();
        else
            engine_.Task2StopButtonClick();
    }
    void pauseTask(const std::string& task) override { engine_.PauseTask(task); }

private:
    TaskEngine& engine_;
};

}  // namespace kelvaro
