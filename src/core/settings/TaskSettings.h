#pragma once
// The task settings dialog's decisions: what it loads into its controls, what it checks
// and what it writes, in which order. Every read and write goes to the section named by
// the program's Task identifier at that moment; the dialog keeps no copy of the settings.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/ConfigFile.h"
#include "core/engine/TaskControl.h"
#include "core/settings/TaskSettingsView.h"
#include "core/shared/MessageDialog.h"
#include "core/shared/ProgramState.h"
#include "core/shared/TaskKinds.h"
#include "core/time/DateTime.h"
#include "platform/PowerControl.h"

namespace kelvaro {

// The memo may hold 60 Chinese characters: 120 in display width.
inline constexpr int kMemoWidthLimit = 120;

// MSGText keeps the memo's lines joined by CR LF, none after the last.
std::string joinMemoLines(const std::vector<std::string>& lines);
std::vector<std::string> splitMemoLines(std::string_view text);
// The memo's text cut to the limit on a character boundary (a cut CR LF goes whole).
std::string fitMemoText(std::string_view text);

class TaskSettings {
public:
    TaskSettings(ConfigFile& config, const Clock& clock, ProgramState& state, TaskControl& tasks,
                 TaskSettingsView& view, MessageView& errorView);

    // Task1SetButtonClick / Task2SetButtonClick of the main window.
    void openForTask(int task);

    void windowShown();
    // What the dialog shows before a task is loaded into it.
    void showInitialChoices();
    void showSchedulePage() { switchPage(1); }
    void showActionPage() { switchPage(2); }
    void showTipPage() { switchPage(3); }
    void dailyChosen() { loadMode(TaskMode::Daily); }
    void weeklyChosen() { loadMode(TaskMode::Weekly); }
    void delayChosen() { loadMode(TaskMode::Delay); }
    void onceChosen() { loadMode(TaskMode::OneTime); }
    void conditionChosen() { loadMode(TaskMode::Condition); }
    // Another condition chosen in the condition frame: its fields, and its own threshold.
    void conditionKindChosen();
    void apply();
    void confirm();
    void cancel();
    void markChanged();
    void ownMessageEdited();
    void ownMessageClicked();
    void tipMinutesEdited();
    void setDailyTimeToNow();
    void copySundayTimeToAllDays();
    void setOnceTimeToNow();
    void actionPageHovered();
    // Any action radio chosen: sleep and lock have no close mode.
    void actionRadioClick();
    // What the machine can do, asked at every show; everything counts as possible without it.
    void setPowerSupport(std::function<PowerSupport()> support) { support_ = std::move(support); }

    int applyPassed() const { return applyPassed_; }

private:
    TaskId task() const { return state_.taskIdentifier; }
    void switchPage(int page);
    void loadMode(TaskMode mode);
    void loadDaily();
    void loadWeekly();
    void loadDelay();
    void loadOneTime();
    void loadCondition();
    bool validateCondition();
    void saveCondition();
    // A stored time or date that does not parse: the current one, and a word to the user.
    DateTime readTime(std::string_view key);
    DateTime readDate(std::string_view key);
    void reportUnreadable();
    void rebuildPreview();
    void showPowerSupport();
    bool validate();
    void refuse(const std::string& text);
    void stopTask();
    void writeSettings();
    void SaveRunOptions();
    void SaveWeeklyMode();
    void writeMode(TaskMode mode);
    void saveModeKeys();
    void saveMessage();

    ConfigFile& config_;
    const Clock& clock_;
    std::function<PowerSupport()> support_;
    ProgramState& state_;
    TaskControl& tasks_;
    TaskSettingsView& view_;
    MessageDialog messages_;
    int applyPassed_ = 1;
    std::vector<std::string> unreadable_;
};

}  // namespace kelvaro
