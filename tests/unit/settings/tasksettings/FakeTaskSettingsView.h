/*
 * Stands in for the task settings dialog by keeping each control as a public field that the
 * setters write and the getters return. A test fills the fields as a user would and reads back
 * what the logic set. Modes and actions are kept as their numeric codes and converted on each
 * call. Modal openings and closes are counted, and RecordingMessageView keeps every message box in
 * the order shown.
 */
#pragma once
// The dialog's controls as plain values, plus what the logic asked of the window.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/settings/TaskSettingsView.h"
#include "core/shared/MessageDialog.h"
#include "core/shared/ProgramState.h"

namespace kelvaro {

class FakeTaskSettingsView : public TaskSettingsView {
public:
    // The page last shown; isPageButtonHidden is true only for that page's button.
    int page = 0;
    // Tests may set the code directly, as the apply tests do with 1 to 4; checkedMode converts it
    // back.
    int mode = 0;
    int frame = 0;
    bool applyEnabled = false;
    DateTime daily = 0;
    // Index 0 is Sunday: in the apply tests, setting days[1] alone gives TaskMode2Mon=1.
    std::array<bool, 7> days{};
    std::array<DateTime, 7> dayTimes{};
    std::string delay;
    bool saveState = false;
    DateTime date = 0;
    DateTime time = 0;
    ConditionKind conditionKindValue = ConditionKind::Other;
    // Kept apart from conditionKindValue so a test can tell the kind chosen from the kind whose
    // fields were last shown.
    ConditionKind conditionFieldsShown = ConditionKind::Other;
    std::string conditionMinutes;
    std::string conditionProgramName;
    std::string conditionThreshold;
    // Holds the action's code from taskActionInfo, which checkedAction maps back with
    // taskActionFromCode.
    int action = 0;
    int closeMode = 0;
    bool closeModeEnabled = true;
    bool closeModeFrameEnabled = true;
    std::map<int, std::string> actionHints;  // empty: available
    std::vector<std::string> memo;
    int messageOption = 0;
    std::string tip;
    std::string preview;
    // One title per showModal call, so its size counts the openings.
    std::vector<std::string> titles;
    // Counts closeDialog calls; tests reset it to 0 before each case.
    int closes = 0;

    void showModal(const std::string& title) override { titles.push_back(title); }
    void closeDialog() override { ++closes; }
    void setApplyEnabled(bool enabled) override { applyEnabled = enabled; }
    void showPage(int value) override { page = value; }
    bool isPageButtonHidden(int value) const override { return page == value; }
    void checkMode(TaskMode value) override { mode = taskModeCode(value); }
    TaskMode checkedMode() const override { return taskModeFromCode(mode); }
    void showModeFrame(TaskMode value) override { frame = taskModeCode(value); }
    void setDailyTime(DateTime value) override { daily = value; }
    DateTime dailyTime() const override { return daily; }
    void setDayChecked(int day, bool checked) override { days[day] = checked; }
    bool isDayChecked(int day) const override { return days[day]; }
    void setDayTime(int day, DateTime value) override { dayTimes[day] = value; }
    DateTime dayTime(int day) const override { return dayTimes[day]; }
    void setDelayText(const std::string& text) override { delay = text; }
    std::string delayText() const override { return delay; }
    void setSaveStateChecked(bool checked) override { saveState = checked; }
    bool isSaveStateChecked() const override { return saveState; }
    void setOnceDate(DateTime value) override { date = value; }
    DateTime onceDate() const override { return date; }
    void setOnceTime(DateTime value) override { time = value; }
    DateTime onceTime() const override { return time; }
    void setConditionKind(ConditionKind kind) override { conditionKindValue = kind; }
    ConditionKind conditionKind() const override { return conditionKindValue; }
    void showConditionKind(ConditionKind kind) override { conditionFieldsShown = kind; }
    void setConditionMinutesText(const std::string& text) override { conditionMinutes = text; }
    std::string conditionMinutesText() const override { return conditionMinutes; }
    void setConditionProgram(const std::string& name) override { conditionProgramName = name; }
    std::string conditionProgram() const override { return conditionProgramName; }
    void setConditionThresholdText(const std::string& text) override { conditionThreshold = text; }
    std::string conditionThresholdText() const override { return conditionThreshold; }
    void checkAction(TaskAction value) override { action = taskActionInfo(value).code; }
    TaskAction checkedAction() const override { return taskActionFromCode(action); }
    void checkCloseMode(int value) override { closeMode = value; }
    int checkedCloseMode() const override { return closeMode; }
    void setCloseModeEnabled(bool enabled) override { closeModeEnabled = enabled; }
    void setCloseModeFrameEnabled(bool enabled) override { closeModeFrameEnabled = enabled; }
    // An available action stores an empty hint, replacing any hint set before for that value;
    // values never set have no entry.
    void setActionAvailable(int value, bool available, const std::string& hint) override {
        actionHints[value] = available ? "" : hint;
    }
    void setMemoLines(const std::vector<std::string>& lines) override { memo = lines; }
    std::vector<std::string> memoLines() const override { return memo; }
    void checkMessageOption(int value) override { messageOption = value; }
    int checkedMessageOption() const override { return messageOption; }
    void setTipText(const std::string& text) override { tip = text; }
    std::string tipText() const override { return tip; }
    // There is no getter, because the logic only writes the preview and tests read the field.
    void setPreviewText(const std::string& text) override { preview = text; }
};

struct RecordedMessage {
    MessageLook look;
    std::string text;
};

// Appends each message box with its look in call order; it is never cleared here, so tests clear
// shown between cases.
class RecordingMessageView : public MessageView {
public:
    std::vector<RecordedMessage> shown;
    void showMessageBox(const MessageLook& look, const std::string& text) override {
        shown.push_back({look, text});
    }
};

}  // namespace kelvaro
