/*
 * Adapts TaskEngine to the TaskControl interface, forwarding each call to one engine that it
 * refers to but does not own, so the engine must outlive it. pressStopButton maps to
 * stopButtonClick and pauseTask maps to PauseTask.
 */
#pragma once
#include "core/engine/TaskControl.h"
#include "core/engine/TaskEngine.h"

namespace kelvaro {

class EngineTaskControl : public TaskControl {
public:
    explicit EngineTaskControl(TaskEngine& engine) : engine_(engine) {}
    bool isRunning(TaskId task) const override { return engine_.isRunning(task); }
    void pressStopButton(TaskId task) override { engine_.stopButtonClick(task); }
    void pauseTask(TaskId task) override { engine_.PauseTask(task); }
    void selectTaskSwitch(int task) override { engine_.selectTaskSwitch(task); }
    int noticeRound(TaskId task) const override { return engine_.noticeRound(task); }

private:
    TaskEngine& engine_;
};

}  // namespace kelvaro
