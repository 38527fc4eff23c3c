#pragma once
// The main window's start-up (Creation), one ordered list of steps.
#include <functional>
#include <string>
#include <vector>

#include "core/app/MainWindowLogic.h"
#include "core/config/ConfigFile.h"
#include "core/shared/ProgramState.h"

namespace kelvaro {

inline constexpr const char* kVersionText = "200706199586";

// The start-up work that other windows and services carry out, in the order it runs.
class StartupSteps {
public:
    virtual ~StartupSteps() = default;
    virtual void ApplyCosmetics() = 0;
    virtual void RestorePlacement() = 0;
    virtual void SetFixedBorder() = 0;
    virtual void EnableTaskTimer() = 0;
    virtual void RestoreTaskState(TaskId task) = 0;
    virtual void SelectTaskSwitch(int task) = 0;
    virtual void CheckAutoRunBox() = 0;
    virtual void ClearNoticeSlots() = 0;
    virtual void ArmAutoRunQuestion() = 0;
};

struct StartupContext {
    ProgramState& state;
    ConfigFile& config;
    MainWindowLogic& mainWindowLogic;
    StartupSteps& steps;
    std::vector<std::string> arguments;  // without the program name
    // The error box; a failing step ends the sequence, the window still opens.
    std::function<void(const std::string& message)> reportError;
};

// True when "/autorun" (any case) is the first argument.
bool IsAutoRun(const std::vector<std::string>& arguments);

// Runs the start-up once the settings file is chosen and opened: that comes first, before
// any window exists, because every window holds the one ConfigFile. A step that throws is
// reported and ends the start-up there, and so does a quit. Returns whether the main window
// is to be shown when the event loop starts.
bool RunStartupSequence(StartupContext& context);

}  // namespace kelvaro
