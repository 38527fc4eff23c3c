#include "core/app/StartupSequence.h"

#include <exception>

#include "core/shared/AsciiText.h"
#include "core/shared/Task.h"

namespace kelvaro {

bool IsAutoRun(const std::vector<std::string>& arguments) {
    return !arguments.empty() && sameIgnoringCase(arguments.front(), "/autorun");
}

// The order matters: the first write (after the temporary files of writes a crash cut short
// are gone) proves the settings file can be written before anything depends on it; the window takes its look and place before it can be seen; the
// task switch is set after both tasks are restored, because restoring a task shows it on the
// panel; the auto-run question is armed last, as it is asked only when the auto-run box,
// checked just before, is off.
bool RunStartupSequence(StartupContext& c) {
    bool showMainWindow = true;
    const std::function<void()> steps[] = {
        [&] {
            c.config.removeLeftovers();
            c.config.writeString(keys::kSystem, keys::DataFileCreate.key, "Success!");
        },
        [&] { c.steps.ApplyCosmetics(); },
        [&] { c.steps.RestorePlacement(); },
        [&] { c.steps.SetFixedBorder(); },
        [&] { c.state.versionText = kVersionText; },
        [&] { c.steps.EnableTaskTimer(); },
        [&] {
            c.state.hotKeyId = kHotKeyId;
            c.mainWindowLogic.RegisterMainHotKey();  // a key that cannot be had stays silent
        },
        [&] {
            c.steps.RestoreTaskState(TaskId::Task1);
            c.steps.RestoreTaskState(TaskId::Task2);
        },
        [&] { c.steps.SelectTaskSwitch(c.mainWindowLogic.storedTaskSwitch()); },
        [&] { c.mainWindowLogic.restoreOptionBoxes(); },
        [&] { c.steps.CheckAutoRunBox(); },
        [&] { c.steps.ClearNoticeSlots(); },
        [&] {
            if (!IsAutoRun(c.arguments)) return;
            showMainWindow = false;
            c.mainWindowLogic.hideToTray();
        },
        [&] { c.steps.ArmAutoRunQuestion(); },
    };
    for (const auto& step : steps) {
        // A quit while a step showed a box ends the start-up: the program is on its way out.
        if (c.state.quitting) return false;
        try {
            step();
        } catch (const std::exception& error) {
            c.reportError(error.what());
            break;
        }
    }
    return showMainWindow && !c.state.quitting;
}

}  // namespace kelvaro
