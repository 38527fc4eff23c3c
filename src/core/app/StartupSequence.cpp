#include "core/app/StartupSequence.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "core/app/DateTimeFormats.h"
#include "core/shared/Task.h"

namespace kelvaro {

namespace {

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

struct Step {
    int number;
    std::function<void()> run;
};

}  // namespace

bool IsAutoRun(const std::vector<std::string>& arguments) {
    return !arguments.empty() && lowerAscii(arguments.front()) == "/autorun";
}

bool RunStartupSequence(StartupContext& c) {
    bool showMainWindow = true;
    const Step steps[] = {
        {3, [&] { c.config.writeString(keys::kSystem, keys::DataFileCreate.key, "Success!"); }},
        {4, [&] { c.steps.ApplyCosmetics(); }},
        {5, [&] { c.steps.RestorePlacement(); }},
        {6, [&] { c.steps.SetFixedBorder(); }},
        {7, [&] { SetDateTimeFormats(); }},
        {8, [&] { c.state.versionText = kVersionText; }},
        {9, [&] { c.steps.EnableTaskTimer(); }},
        {10,
         [&] {
             c.state.hotKeyId = kHotKeyId;
             c.mainForm.RegisterMainHotKey();  // a key that cannot be had stays silent
         }},
        {11,
         [&] {
             c.steps.RestoreTaskState(TaskId::Task1);
             c.steps.RestoreTaskState(TaskId::Task2);
         }},
        {12, [&] { c.steps.SelectTaskSwitch(c.mainForm.storedTaskSwitch()); }},
        {13, [&] { c.mainForm.restoreOptionBoxes(); }},
        {14, [&] { c.steps.CheckAutoRunBox(); }},
        {15, [&] { c.steps.ClearNoticeSlots(); }},
        {16,
         [&] {
             if (!IsAutoRun(c.arguments)) return;
             showMainWindow = false;
             c.mainForm.N3Click();
         }},
        {17, [&] { c.steps.ArmAutoRunQuestion(); }},
    };
    for (const Step& step : steps) {
        try {
            step.run();
        } catch (const std::exception& error) {
            c.reportError(error.what());
            break;
        }
    }
    return showMainWindow;
}

}  // namespace kelvaro
