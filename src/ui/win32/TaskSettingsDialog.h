/*
 * Declares the Win32 window that is also the TaskSettingsView the settings logic drives.
 * TaskSettings calls the overrides to set and read controls, and the private handlers turn control
 * notifications back into TaskSettings calls. Controls are found by the identifiers in tsid: most
 * groups are a base plus a code, so subtracting the base turns an id into a mode, action, weekday
 * or page. Each built control is kept in controls_ with a Place, the part of the dialog it belongs
 * to. settingFromCode_ and closed_ are the state that the setters, handlers and modal loop share.
 */
#pragma once
// TaskSettingsDialog on Windows: the task settings dialog as standard controls at the places of the
// Linux dialog (96 DPI, scaled to the window's DPI); every decision is TaskSettings'.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/MinuteText.h"
#include "core/settings/TaskSettings.h"
#include "ui/win32/LinkLabel.h"
#include "ui/win32/ModalLoop.h"
#include "ui/win32/Window.h"

namespace kelvaro::win32 {

// The window class the constructor creates the dialog with.
inline constexpr const wchar_t* kTaskSettingsClass = L"KelvaroTaskSettings";

// Control identifiers: the handlers run by them, and tests driving them by messages.
namespace tsid {
// onClicked switches pages only for base plus 1..3, and isPageButton also excludes the base.
inline constexpr int kPageButton = 200;  // + page 1..3: the clickable page buttons
inline constexpr int kPageDown = 210;    // + page 1..3: the pressed-look ones
// onClicked indexes its handler table by id minus 221, and checkMode adds the code to the base.
inline constexpr int kModeRadio = 220;   // + TaskMode code 1..5
// The daily time picker and the button that sets it to the current time.
inline constexpr int kMTTimeEdit = 230, kSuiButton11 = 231;
inline constexpr int kDayBox = 240;   // + weekday 0 (Sunday) .. 6
inline constexpr int kDayTime = 250;  // + weekday
// The button that copies Sunday's time to every weekday.
inline constexpr int kSuiButton15 = 260;
// The delay minutes box, its spin box and the save-state check box.
inline constexpr int kYStimeEdit = 261, kYStimeSpin = 262, kSavStateCheckBox = 263;
// The one-time date and time pickers. setPickerTime and pickerValue treat the date picker as
// date-only and every other picker as time-only.
inline constexpr int kYCDateEdit = 264, kYCTimeEdit = 265, kSuiButton4 = 266;
inline constexpr int kConditionKind = 270, kConditionProgram = 271;
inline constexpr int kConditionThreshold = 272, kConditionThresholdSpin = 273;
inline constexpr int kConditionUnit = 274, kConditionMinutesLabel = 275;
inline constexpr int kConditionMinutes = 276, kConditionMinutesSpin = 277;
// checkInGroup walks 301..310 and skips any id that has no control.
inline constexpr int kActionRadio = 300;  // + RunOption 1..6, 8..10
inline constexpr int kCloseRadio = 320;   // + ShutOption 1..2
inline constexpr int kCloseFrame = 323, kRule = 324;
inline constexpr int kMessageRadio = 330;  // + MSGOption 1..2
// kLabel10 is the preview, drawn in the preview colour; kLabel9 is drawn in the grey hint colour.
inline constexpr int kLabel10 = 333, kOwnMSGMemo = 334, kLabel9 = 335;
inline constexpr int kTipTimeEdit = 336, kTipTimeSpin = 337;
inline constexpr int kLinkLabel = 340;
// Yes and No take the standard IDOK and IDCANCEL identifiers; Yes gets the focus when the dialog
// is shown.
inline constexpr int kYesButton1 = IDOK, kNoButton1 = IDCANCEL, kApplyButton1 = 341;
inline constexpr int kStaticText = 399;  // the plain words between the controls
}  // namespace tsid

class TaskSettingsDialog : public Window, public TaskSettingsView {
public:
    // The client size in the same 96-DPI units as the control places.
    static constexpr int kClientWidth = 437;
    static constexpr int kClientHeight = 213;
    static constexpr UINT kRunListMessage = WM_APP + 10;  // posted after runexe's mouse-up
    // Handled by calling the logic's ownMessageClicked.
    static constexpr UINT kMemoClickMessage = WM_APP + 11;

    TaskSettingsDialog(ConfigFile& config, const Clock& clock, ProgramState& state,
                            TaskControl& tasks, HWND mainWindow);
    ~TaskSettingsDialog() override;

    // Task1SetButtonClick / Task2SetButtonClick.
    void openForTask(int task) { logic_.openForTask(task); }
    // openRunList: the run list window, shown beside this dialog.
    void setRunListOpener(std::function<void(HWND dialog)> opener) { runList_ = std::move(opener); }
    TaskSettings& logic() { return logic_; }
    // GetDlgItem yields null for an id with no control.
    HWND control(int id) const { return GetDlgItem(window(), id); }

    void showModal(const std::string& title) override;
    void closeDialog() override;
    void setApplyEnabled(bool enabled) override;
    void showPage(int page) override;
    bool isPageButtonHidden(int page) const override;
    void checkMode(TaskMode mode) override;
    TaskMode checkedMode() const override;
    void showModeFrame(TaskMode mode) override;
    void setDailyTime(DateTime time) override;
    DateTime dailyTime() const override;
    void setDayChecked(int day, bool checked) override;
    bool isDayChecked(int day) const override;
    void setDayTime(int day, DateTime time) override;
    DateTime dayTime(int day) const override;
    void setDelayText(const std::string& text) override;
    std::string delayText() const override;
    void setSaveStateChecked(bool checked) override;
    bool isSaveStateChecked() const override;
    void setOnceDate(DateTime date) override;
    DateTime onceDate() const override;
    void setOnceTime(DateTime time) override;
    DateTime onceTime() const override;
    void setConditionKind(ConditionKind kind) override;
    ConditionKind conditionKind() const override;
    void showConditionKind(ConditionKind kind) override;
    void setConditionMinutesText(const std::string& text) override;
    std::string conditionMinutesText() const override;
    void setConditionProgram(const std::string& name) override;
    std::string conditionProgram() const override;
    void setConditionThresholdText(const std::string& text) override;
    std::string conditionThresholdText() const override;
    void checkAction(TaskAction action) override;
    TaskAction checkedAction() const override;
    void checkCloseMode(int mode) override;
    int checkedCloseMode() const override;
    void setCloseModeEnabled(bool enabled) override;
    void setCloseModeFrameEnabled(bool enabled) override;
    void setActionAvailable(int action, bool available, const std::string& hint) override;
    void setMemoLines(const std::vector<std::string>& lines) override;
    std::vector<std::string> memoLines() const override;
    void checkMessageOption(int option) override;
    int checkedMessageOption() const override;
    void setTipText(const std::string& text) override;
    std::string tipText() const override;
    void setPreviewText(const std::string& text) override;

private:
    // Which part of the dialog a control belongs to: its visibility follows the page shown
    // and, on the mode page, the frame shown.
    // The condition frame's program line and threshold line show only for their kinds.
    enum class Place {
        Always, ModePage, Daily, Weekly, Delay, OneTime, Condition, ConditionProgram,
        ConditionThreshold, ActionPage, TipPage
    };
    // One created control window and the part of the dialog it belongs to.
    struct Control {
        HWND window;
        Place place;
    };

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void laidOut(UINT dpi) override;
    void buildControls();
    void buildModePage();
    void buildConditionFrame();
    bool shownOnModePage(Place place) const;
    void setEditFromCode(int id, const std::string& value);
    void buildActionPage();
    void buildTipPage();
    void buildBottomRow();
    // at96 is the control's rectangle in 96-DPI coordinates.
    HWND add(Place place, const wchar_t* kind, const wchar_t* text, DWORD style, RECT at96, int id);
    HWND addTimePicker(Place place, RECT at96, int id, const wchar_t* name);
    void addMinuteBox(Place place, RECT at96, int editId, int spinId, int maximum,
                      int minimum = 1);
    void addTooltips();
    void updateVisibility();
    void onCommand(int id, int code, HWND from);
    void onClicked(int id);
    void onEditChange(int id);
    void onMinuteBoxLeft(int id);
    void onMemoChange();
    void onMouseMove(POINT at);
    void refreshCloseRadios();
    LRESULT onColor(HDC dc, HWND control);
    void drawPageButton(const DRAWITEMSTRUCT& item);
    void setText(int id, const std::wstring& text);
    std::wstring text(int id) const;
    void checkInGroup(int first, int last, int chosen);
    int checkedInGroup(int first, int last) const;
    void setPickerTime(int id, DateTime value);
    DateTime pickerValue(int id) const;

    OwnedMessageView errorView_;  // the message box, over this dialog (itself centred on the main window)
    // Must stay declared after errorView_, since the constructor hands errorView_ to it.
    TaskSettings logic_;
    HWND mainWindow_;
    HWND tooltip_ = nullptr;
    HBITMAP pagePicture_ = nullptr;
    HBITMAP pageDownPicture_ = nullptr;
    // Every built control with its Place.
    std::vector<Control> controls_;
    // Dereferenced when owner-drawn items are drawn.
    std::unique_ptr<LinkLabel> link_;
    std::function<void(HWND)> runList_;
    // The page shown, 1..3; onMouseMove reacts only on page 2.
    int page_ = 1;
    // The mode frame shown, 1..5; showModeFrame falls back to 1 for any other code.
    int frame_ = 1;
    ConditionKind conditionShown_ = ConditionKind::NoInput;
    // A close radio is enabled only while this flag and closeFrameEnabled_ are both true.
    bool closeModeEnabled_ = true;
    bool closeFrameEnabled_ = true;
    bool settingFromCode_ = false;  // setters never run handlers
    // Starts true, so a dialog that was never shown counts as closed; showModal resets it.
    bool closed_ = true;
};

}  // namespace kelvaro::win32
