// The task settings dialog's condition frame on Windows: which condition, for how long,
// which program, below what; the program's line and the threshold's line show only for
// their kinds (shownOnModePage).
#include <windows.h>
#include <commctrl.h>

#include "platform/windows/WideText.h"
#include "ui/win32/TaskSettingsDialog.h"
#include "ui/win32/Texts.h"

namespace kelvaro::win32 {

namespace {

// The largest threshold that can be typed or spun to. It also sets the threshold box's text limit:
// 7 characters, the digit count of 1000000.
constexpr int kThresholdMax = 1'000'000;

}  // namespace

// Each control is tagged with a Place, which updateVisibility and shownOnModePage use to decide
// what shows. The program line and the threshold line share the same rectangles because at most
// one of them is visible at a time.
void TaskSettingsDialog::buildConditionFrame() {
    add(Place::Condition, L"STATIC", wtr("条件："), SS_NOPREFIX | WS_GROUP, {116, 40, 56, 20},
        tsid::kStaticText);
    const HWND kinds = add(Place::Condition, L"COMBOBOX", wtr("触发条件"),
                           CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP,
                           {174, 37, 240, 160}, tsid::kConditionKind);
    // Each entry stores its kind code as item data. Selection and reading go through that code,
    // not through the list position.
    for (const ConditionChoice& choice : conditionChoices()) {
        const auto index = SendMessageW(kinds, CB_ADDSTRING, 0,
                                        reinterpret_cast<LPARAM>(wtr(choice.caption).c_str()));
        // CB_ADDSTRING returns the new item's index, so the data attaches to the item just added.
        SendMessageW(kinds, CB_SETITEMDATA, static_cast<WPARAM>(index), conditionKindCode(choice.kind));
    }
    add(Place::ConditionProgram, L"STATIC", wtr("程序名称："), SS_NOPREFIX | WS_GROUP,
        {116, 68, 70, 20}, tsid::kStaticText);
    add(Place::ConditionProgram, L"EDIT", L"", WS_TABSTOP | WS_GROUP | WS_BORDER | ES_AUTOHSCROLL,
        {188, 65, 160, 22}, tsid::kConditionProgram);
    add(Place::ConditionThreshold, L"STATIC", wtr("界限：低于"), SS_NOPREFIX | WS_GROUP,
        {116, 68, 70, 20}, tsid::kStaticText);
    addMinuteBox(Place::ConditionThreshold, {188, 65, 64, 22}, tsid::kConditionThreshold,
                 tsid::kConditionThresholdSpin, kThresholdMax);
    // The unit text starts empty; showConditionKind fills it for the chosen kind.
    add(Place::ConditionThreshold, L"STATIC", L"", SS_NOPREFIX, {272, 68, 40, 20},
        tsid::kConditionUnit);
    add(Place::Condition, L"STATIC", wtr("持续"), SS_NOPREFIX | WS_GROUP, {116, 96, 30, 20},
        tsid::kConditionMinutesLabel);
    // Unlike the threshold, the duration accepts 0 as its lowest value.
    addMinuteBox(Place::Condition, {148, 93, 40, 22}, tsid::kConditionMinutes,
                 tsid::kConditionMinutesSpin, kLongestConditionMinutes, 0);
    add(Place::Condition, L"STATIC", wtr("分钟后启动"), SS_NOPREFIX, {208, 96, 80, 20},
        tsid::kStaticText);
}

// Every item is checked. If no item carries the kind, the current selection stays unchanged; if
// several do, the last one is selected.
void TaskSettingsDialog::setConditionKind(ConditionKind kind) {
    const HWND kinds = control(tsid::kConditionKind);
    const auto count = SendMessageW(kinds, CB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        if (SendMessageW(kinds, CB_GETITEMDATA, static_cast<WPARAM>(index), 0) ==
            conditionKindCode(kind))
            SendMessageW(kinds, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

ConditionKind TaskSettingsDialog::conditionKind() const {
    const HWND kinds = control(tsid::kConditionKind);
    const auto index = SendMessageW(kinds, CB_GETCURSEL, 0, 0);
    // With nothing selected, the kind read back is Other.
    if (index == CB_ERR) return ConditionKind::Other;
    return conditionKindFromCode(
        static_cast<int>(SendMessageW(kinds, CB_GETITEMDATA, static_cast<WPARAM>(index), 0)));
}

void TaskSettingsDialog::showConditionKind(ConditionKind kind) {
    const ConditionChoice& choice = conditionChoice(kind);
    // The shown kind is taken from the looked-up choice, and shownOnModePage reads it when
    // updateVisibility runs below.
    conditionShown_ = choice.kind;
    setText(tsid::kConditionUnit, toWide(choice.unit));
    setText(tsid::kConditionMinutesLabel, wtr(choice.minutesWord));
    // The spin range is 1 to 100 for ProcessorQuiet and 1 to kThresholdMax otherwise. The edit's
    // text limit stays as it was set at build time.
    SendMessageW(control(tsid::kConditionThresholdSpin), UDM_SETRANGE32, 1,
                 kind == ConditionKind::ProcessorQuiet ? 100 : kThresholdMax);
    updateVisibility();
}

// settingFromCode_ stays raised while the text changes, so code reading it can tell a programmatic
// change from typing. The earlier value is restored, so nested calls keep the outer state.
void TaskSettingsDialog::setEditFromCode(int id, const std::string& value) {
    const bool wasSetting = settingFromCode_;
    settingFromCode_ = true;
    setText(id, toWide(value));
    settingFromCode_ = wasSetting;
}

void TaskSettingsDialog::setConditionMinutesText(const std::string& value) {
    setEditFromCode(tsid::kConditionMinutes, value);
}
std::string TaskSettingsDialog::conditionMinutesText() const {
    return toUtf8(text(tsid::kConditionMinutes));
}

void TaskSettingsDialog::setConditionProgram(const std::string& name) {
    setEditFromCode(tsid::kConditionProgram, name);
}
// Blanks around a typed name are no part of it.
std::string TaskSettingsDialog::conditionProgram() const {
    const std::string typed = toUtf8(text(tsid::kConditionProgram));
    const auto first = typed.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    // Only spaces and tabs are trimmed: "  notepad.exe\t" gives "notepad.exe", and a name of
    // blanks alone gives "".
    return typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
}

void TaskSettingsDialog::setConditionThresholdText(const std::string& value) {
    setEditFromCode(tsid::kConditionThreshold, value);
}
std::string TaskSettingsDialog::conditionThresholdText() const {
    return toUtf8(text(tsid::kConditionThreshold));
}

}  // namespace kelvaro::win32
