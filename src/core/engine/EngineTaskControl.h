#pragma once
#include "core/engine/TaskControl.h"
#include "core/engine/TaskEngine.h"

namespace kelvaro {

class EngineTaskControl : public TaskControl {
public:
    explicit EngineTaskControl(TaskEngine& engine) : engine_(engine) {}
    bool isRunning(const std::string& task) const override {
        return engine_.isRunning(taskFromSection(task));
    }
    void pressStopButton(const std::string& task) override {
        engine_.stopButtonClick(taskFromSection(task));
    }
    void pauseTask(const std::string& task) override { engine_.PauseTask(taskFromSection(task)); }
    void selectTaskSwitch(int task) override { engine_.selectTaskSwitch(task); }

private:
    TaskEngine& engine_;
};

}  // namespace kelvaro
