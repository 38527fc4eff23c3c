#pragma once
// What a task does when it fires, and the immediate power commands of the menus.
#include <functional>
#include <memory>
#include <string>

#include "core/config/ConfigFile.h"
#include "core/engine/TaskActions.h"
#include "core/shared/MessageDialog.h"
#include "core/shared/ProgramState.h"
#include "core/time/DateTime.h"
#include "platform/PowerControl.h"
#include "platform/ProgramLauncher.h"

namespace kelvaro {

class TaskNotice;

class PowerActions : public TaskActions {
public:
    PowerActions(ConfigFile& config, ProgramState& state, PowerControl& power,
                 ProgramLauncher& launcher, MessageDialog& messages, TaskNotice& notice);

    // Runs `check` once, ExitRequestHold::kGiveBackMs or a little later.
    using CallLater = std::function<void(std::function<void()> check)>;
    // Without this, an accepted request keeps ExitRequested at 1 for good.
    void watchAcceptedRequests(const Clock& clock, CallLater later);

    void ExecuteTaskAction(TaskId task) override;
    void ShowTaskNotice(TaskId task) override;

    std::string GetOSFamily() const;
    void EnableShutdownPrivilege();

    // Immediate power off, restart and log off: always forced, no setting read.
    void powerOffNow();
    void restartNow();
    void logOffNow();

private:
    void enablePrivilegeOnNt();
    void requestExit(int flags);
    void runProgramList(TaskId task);
    void reportRefusal(ExitAction action, const std::string& refusal);

    ConfigFile& config_;
    ProgramState& state_;
    PowerControl& power_;
    ProgramLauncher& launcher_;
    MessageDialog& messages_;
    TaskNotice& notice_;
    const Clock* clock_ = nullptr;
    CallLater later_;
};

}  // namespace kelvaro
