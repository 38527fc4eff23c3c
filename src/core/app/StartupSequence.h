#pragma once
// The main window's start-up (FormCreate), one ordered list of steps.
#include <functional>
#include <string>
#include <vector>

#include "core/app/MainFormLogic.h"
#include "core/config/ConfigFile.h"
#include "core/shared/ProgramState.h"

namespace kelvaro {

inline constexpr const char* kVersionText = "200706199586";

// The steps that other windows and services carry out.
class StartupSteps {
public:
    virtual ~StartupSteps() = default;
    virtual void ApplyCosmetics() = 0;                           // 4
    virtual void RestorePlacement() = 0;                         // 5
    virtual void SetFixedBorder() = 0;                           // 6
    virtual void EnableTaskTimer() = 0;                          // 9
    virtual void RestoreTaskState(TaskId task) = 0;
    virtual void SelectTaskSwitch(int task) = 0;                 // 12
    virtual void CheckAutoRunBox() = 0;                          // 14
    virtual void ClearNoticeSlots() = 0;                         // 15
    virtual void ArmAutoRunQuestion() = 0;                       // 17
};

struct StartupContext {
    ProgramState& state;
    ConfigFile& config;
    MainFormLogic& mainForm;
    StartupSteps& steps;
    std::vector<std::string> arguments;  // without the program name
    // The error box; a failing step ends the sequence, the window still opens.
    std::function<void(const std::string& message)> reportError;
};

// True when "/autorun" (any case) is the first argument.
bool IsAutoRun(const std::vector<std::string>& arguments);

// Runs steps 3 to 17; steps 1 and 2 (ConfigPath, ConfigFile) come first, before any window
// exists, because every window holds the one ConfigFile. Returns whether the main window
// is to be shown when the event loop starts.
bool RunStartupSequence(StartupContext& context);

}  // namespace kelvaro
