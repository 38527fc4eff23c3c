#pragma once
// What the task settings logic needs from its window, TaskSettingsDialog.
// Numbers are the stored values: page 1..3, close mode 1..2,
// message option 1..2, weekday 0 = Sunday .. 6 = Saturday. Setters never run handlers:
// where a change made in code has to run one, the logic runs it itself.
#include <string>
#include <vector>

#include "core/condition/ConditionKinds.h"
#include "core/shared/TaskKinds.h"
#include "core/time/DateTime.h"

namespace kelvaro {

class TaskSettingsView {
public:
    virtual ~TaskSettingsView() = default;

    virtual void showModal(const std::string& title) = 0;  // centred on the main window
    virtual void closeDialog() = 0;
    virtual void setApplyEnabled(bool enabled) = 0;

    // Shows the page and its pressed-look button, the other pages' clickable buttons.
    virtual void showPage(int page) = 0;
    virtual bool isPageButtonHidden(int page) const = 0;  // the clickable one

    virtual void checkMode(TaskMode mode) = 0;
    virtual TaskMode checkedMode() const = 0;  // None when none is checked
    virtual void showModeFrame(TaskMode mode) = 0;

    virtual void setDailyTime(DateTime time) = 0;
    virtual DateTime dailyTime() const = 0;
    virtual void setDayChecked(int day, bool checked) = 0;
    virtual bool isDayChecked(int day) const = 0;
    virtual void setDayTime(int day, DateTime time) = 0;
    virtual DateTime dayTime(int day) const = 0;
    virtual void setDelayText(const std::string& text) = 0;
    virtual std::string delayText() const = 0;
    virtual void setSaveStateChecked(bool checked) = 0;
    virtual bool isSaveStateChecked() const = 0;
    virtual void setOnceDate(DateTime date) = 0;
    virtual DateTime onceDate() const = 0;
    virtual void setOnceTime(DateTime time) = 0;
    virtual DateTime onceTime() const = 0;
    // The condition frame: what it waits for, how many minutes, which program, below what.
    virtual void setConditionKind(ConditionKind kind) = 0;
    virtual ConditionKind conditionKind() const = 0;  // Other when none is chosen
    // Shows the fields and units of that kind: the program's name only for a program's end,
    // the threshold in KB/s or percent only for the quiet kinds.
    virtual void showConditionKind(ConditionKind kind) = 0;
    virtual void setConditionMinutesText(const std::string& text) = 0;
    virtual std::string conditionMinutesText() const = 0;
    virtual void setConditionProgram(const std::string& name) = 0;
    virtual std::string conditionProgram() const = 0;
    virtual void setConditionThresholdText(const std::string& text) = 0;
    virtual std::string conditionThresholdText() const = 0;

    virtual void checkAction(TaskAction action) = 0;
    virtual TaskAction checkedAction() const = 0;  // Other when none is checked
    virtual void checkCloseMode(int mode) = 0;
    virtual int checkedCloseMode() const = 0;  // 0 when none is checked
    virtual void setCloseModeEnabled(bool enabled) = 0;  // the two radios
    virtual void setCloseModeFrameEnabled(bool enabled) = 0;  // the frame around them
    // A choice the machine cannot carry out is shown disabled, with the reason as its hint.
    virtual void setActionAvailable(int action, bool available, const std::string& hint) = 0;

    virtual void setMemoLines(const std::vector<std::string>& lines) = 0;
    virtual std::vector<std::string> memoLines() const = 0;
    virtual void checkMessageOption(int option) = 0;
    virtual int checkedMessageOption() const = 0;  // 0 when none is checked
    virtual void setTipText(const std::string& text) = 0;
    virtual std::string tipText() const = 0;
    virtual void setPreviewText(const std::string& text) = 0;
};

}  // namespace kelvaro
