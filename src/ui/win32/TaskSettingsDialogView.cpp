// The task settings dialog's controls as TaskSettings sees them: setters never run handlers.
#include <windows.h>
#include <commctrl.h>

#include "platform/windows/WideText.h"
#include "ui/win32/Controls.h"
#include "ui/win32/TaskSettingsDialog.h"

namespace kelvaro::win32 {

// A plain SetWindowText, which sends EN_CHANGE for edit boxes, so callers that must not run
// handlers raise settingFromCode_ around it.
void TaskSettingsDialog::setText(int id, const std::wstring& value) {
    SetWindowTextW(control(id), value.c_str());
}

std::wstring TaskSettingsDialog::text(int id) const {
    return textOf(control(id));
}

// Radios set from code uncheck the others of their group themselves.
void TaskSettingsDialog::checkInGroup(int first, int last, int chosen) {
    for (int id = first; id <= last; ++id) {
        // Ids without a control are skipped, so a range with gaps can be walked.
        if (const HWND radio = control(id)) setChecked(radio, id == chosen);
    }
}

// Returns the 1-based position of the first checked radio, or 0 when none is checked. For example,
// with first 321 and 322 checked, it gives 2.
int TaskSettingsDialog::checkedInGroup(int first, int last) const {
    for (int id = first; id <= last; ++id) {
        if (const HWND radio = control(id); radio && isChecked(radio)) return id - first + 1;
    }
    return 0;
}

void TaskSettingsDialog::setPickerTime(int id, DateTime value) {
    const CivilDateTime civil = decodeDateTime(value);
    // A time alone keeps the picker's date, a date alone its time.
    SYSTEMTIME shown{};
    // Reads the current value first so that the half not being set keeps what the picker shows.
    SendMessageW(control(id), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown));
    if (id == tsid::kYCDateEdit) {
        shown.wYear = static_cast<WORD>(civil.year);
        shown.wMonth = static_cast<WORD>(civil.month);
        shown.wDay = static_cast<WORD>(civil.day);
        shown.wDayOfWeek = 0;
    } else {
        shown.wHour = static_cast<WORD>(civil.hour);
        shown.wMinute = static_cast<WORD>(civil.minute);
        shown.wSecond = static_cast<WORD>(civil.second);
    }
    shown.wMilliseconds = 0;
    // Restoring the previous value rather than clearing it keeps the flag raised when this runs
    // inside another setter, such as during construction.
    const bool wasSetting = settingFromCode_;
    settingFromCode_ = true;
    // handle ignores the DTN_DATETIMECHANGE this may cause while the flag is raised.
    SendMessageW(control(id), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&shown));
    settingFromCode_ = wasSetting;
}

DateTime TaskSettingsDialog::pickerValue(int id) const {
    SYSTEMTIME shown{};
    SendMessageW(control(id), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown));
    // The date picker yields a date-only value; every other picker yields a time-only value.
    if (id == tsid::kYCDateEdit) return encodeDate(shown.wYear, shown.wMonth, shown.wDay);
    return encodeTime(shown.wHour, shown.wMinute, shown.wSecond);
}

// The mode and action radios carry the stored codes in their identifiers.
void TaskSettingsDialog::checkMode(TaskMode mode) {
    // For example, code 3 checks radio 223 and unchecks 221, 222, 224 and 225.
    checkInGroup(tsid::kModeRadio + 1, tsid::kModeRadio + 5, tsid::kModeRadio + taskModeCode(mode));
}
TaskMode TaskSettingsDialog::checkedMode() const {
    // With no radio checked, taskModeFromCode receives 0.
    return taskModeFromCode(checkedInGroup(tsid::kModeRadio + 1, tsid::kModeRadio + 5));
}

void TaskSettingsDialog::showModeFrame(TaskMode mode) {
    const int code = taskModeCode(mode);
    // Any code outside 1..5 shows the first frame.
    frame_ = code >= 1 && code <= 5 ? code : 1;
    updateVisibility();
}

void TaskSettingsDialog::setDailyTime(DateTime time) {
    setPickerTime(tsid::kMTTimeEdit, time);
}
DateTime TaskSettingsDialog::dailyTime() const {
    return pickerValue(tsid::kMTTimeEdit);
}

// day runs from 0 (Sunday) to 6, added to the base of 240.
void TaskSettingsDialog::setDayChecked(int day, bool checked) {
    setChecked(control(tsid::kDayBox + day), checked);
}
bool TaskSettingsDialog::isDayChecked(int day) const {
    return isChecked(control(tsid::kDayBox + day));
}

void TaskSettingsDialog::setDayTime(int day, DateTime time) {
    setPickerTime(tsid::kDayTime + day, time);
}
DateTime TaskSettingsDialog::dayTime(int day) const {
    return pickerValue(tsid::kDayTime + day);
}

void TaskSettingsDialog::setDelayText(const std::string& value) {
    // Keeps the EN_CHANGE from this setText from reaching markChanged.
    const bool wasSetting = settingFromCode_;
    settingFromCode_ = true;
    setText(tsid::kYStimeEdit, toWide(value));
    settingFromCode_ = wasSetting;
}
std::string TaskSettingsDialog::delayText() const {
    return toUtf8(text(tsid::kYStimeEdit));
}

void TaskSettingsDialog::setSaveStateChecked(bool checked) {
    setChecked(control(tsid::kSavStateCheckBox), checked);
}
bool TaskSettingsDialog::isSaveStateChecked() const {
    return isChecked(control(tsid::kSavStateCheckBox));
}

void TaskSettingsDialog::setOnceDate(DateTime date) {
    setPickerTime(tsid::kYCDateEdit, date);
}
DateTime TaskSettingsDialog::onceDate() const {
    return pickerValue(tsid::kYCDateEdit);
}
void TaskSettingsDialog::setOnceTime(DateTime time) {
    setPickerTime(tsid::kYCTimeEdit, time);
}
DateTime TaskSettingsDialog::onceTime() const {
    return pickerValue(tsid::kYCTimeEdit);
}

void TaskSettingsDialog::checkAction(TaskAction action) {
    checkInGroup(tsid::kActionRadio + 1, tsid::kActionRadio + 10,
                 tsid::kActionRadio + taskActionInfo(action).code);
}
TaskAction TaskSettingsDialog::checkedAction() const {
    // The first checked choosable action wins; with none checked, the answer is Other.
    for (const TaskActionInfo& choice : choosableTaskActions()) {
        if (isChecked(control(tsid::kActionRadio + choice.code))) return choice.action;
    }
    return TaskAction::Other;
}

void TaskSettingsDialog::checkCloseMode(int mode) {
    checkInGroup(tsid::kCloseRadio + 1, tsid::kCloseRadio + 2, tsid::kCloseRadio + mode);
}
int TaskSettingsDialog::checkedCloseMode() const {
    return checkedInGroup(tsid::kCloseRadio + 1, tsid::kCloseRadio + 2);
}

// The frame follows its own flag, while the radios need both flags. For example, with the frame
// enabled and the mode disabled, the frame is active and both radios are greyed.
void TaskSettingsDialog::refreshCloseRadios() {
    EnableWindow(control(tsid::kCloseFrame), closeFrameEnabled_);
    for (int mode = 1; mode <= 2; ++mode)
        EnableWindow(control(tsid::kCloseRadio + mode), closeFrameEnabled_ && closeModeEnabled_);
}
void TaskSettingsDialog::setCloseModeEnabled(bool enabled) {
    closeModeEnabled_ = enabled;
    refreshCloseRadios();
}
void TaskSettingsDialog::setCloseModeFrameEnabled(bool enabled) {
    closeFrameEnabled_ = enabled;
    refreshCloseRadios();
}

void TaskSettingsDialog::setActionAvailable(int action, bool available,
                                                 const std::string& hint) {
    // action is the radio's code, added to the base of 300.
    EnableWindow(control(tsid::kActionRadio + action), available);
    const std::wstring wide = toWide(hint);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window();
    // TTM_UPDATETIPTEXTW finds the tool by the dialog window and this id.
    tool.uId = static_cast<UINT_PTR>(tsid::kActionRadio + action);
    // wide outlives the SendMessageW call that reads the text.
    tool.lpszText = const_cast<wchar_t*>(wide.c_str());
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The memo keeps its lines joined by CR LF, as the file does.
void TaskSettingsDialog::setMemoLines(const std::vector<std::string>& lines) {
    const bool wasSetting = settingFromCode_;
    settingFromCode_ = true;
    setText(tsid::kOwnMSGMemo, toWide(joinMemoLines(lines)));
    settingFromCode_ = wasSetting;
}
std::vector<std::string> TaskSettingsDialog::memoLines() const {
    // The edit box's text is split back into lines by splitMemoLines.
    return splitMemoLines(toUtf8(text(tsid::kOwnMSGMemo)));
}

void TaskSettingsDialog::checkMessageOption(int option) {
    checkInGroup(tsid::kMessageRadio + 1, tsid::kMessageRadio + 2, tsid::kMessageRadio + option);
}
int TaskSettingsDialog::checkedMessageOption() const {
    return checkedInGroup(tsid::kMessageRadio + 1, tsid::kMessageRadio + 2);
}

void TaskSettingsDialog::setTipText(const std::string& value) {
    // Without the flag, the EN_CHANGE would call tipMinutesEdited as if the user had typed.
    const bool wasSetting = settingFromCode_;
    settingFromCode_ = true;
    setText(tsid::kTipTimeEdit, toWide(value));
    settingFromCode_ = wasSetting;
}
std::string TaskSettingsDialog::tipText() const {
    return toUtf8(text(tsid::kTipTimeEdit));
}

void TaskSettingsDialog::setPreviewText(const std::string& value) {
    // A static label has no change handler, so no flag is raised.
    setText(tsid::kLabel10, toWide(value));
}

}  // namespace kelvaro::win32
