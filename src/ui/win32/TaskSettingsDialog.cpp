/*
 * Routes the dialog window's Win32 messages to a TaskSettings object, which makes every decision
 * and calls back through this class's TaskSettingsView overrides. The constructor registers the
 * common control classes, creates the popup window, builds the controls and tooltips, and lays
 * them out. It then asks the logic for the initial choices with settingFromCode_ raised, so the
 * notifications those values cause are not counted as user edits. Control notifications pass
 * through onCommand to narrower handlers that forward to logic_. showModal centres the window over
 * the main window and runs a modal loop until closeDialog sets closed_.
 */
#include "ui/win32/TaskSettingsDialog.h"

#include <windows.h>
#include <commctrl.h>

#include "platform/windows/WideText.h"
#include "ui/win32/DialogKeyRoles.h"
#include "ui/win32/GreenLook.h"
#include "ui/win32/ModalLoop.h"
#include "ui/win32/Pictures.h"
#include "ui/win32/Texts.h"

namespace kelvaro::win32 {

namespace {

// Default text colour for static and button controls; onColor gives the preview label and the hint
// label their own colours.
const COLORREF kText = RGB(0x1d, 0x3a, 0x1d);
const COLORREF kPreview = RGB(0x00, 0x80, 0x00);
const COLORREF kHint = RGB(0x80, 0x80, 0x80);

// True for the clickable page buttons 201..203 and the pressed-look ones 211..213; the bases 200
// and 210 themselves are excluded. For example, 212 gives true.
bool isPageButton(int id) {
    return (id > tsid::kPageButton && id <= tsid::kPageButton + 3) ||
           (id > tsid::kPageDown && id <= tsid::kPageDown + 3);
}

}  // namespace

// errorView_ is declared before logic_, so it is already constructed when logic_ is given a
// reference to it.
TaskSettingsDialog::TaskSettingsDialog(ConfigFile& config, const Clock& clock,
                                                 ProgramState& state, TaskControl& tasks,
                                                 HWND mainWindow)
    : logic_(config, clock, state, tasks, *this, errorView_),
      mainWindow_(mainWindow),
      pagePicture_(loadPicture(kPageButtonPicture)),
      pageDownPicture_(loadPicture(kPageButtonDownPicture)) {
    // Date and time pickers and up-down spin boxes need their classes registered before any
    // control is created.
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                       ICC_DATE_CLASSES | ICC_UPDOWN_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    create({kTaskSettingsClass, backgroundBrush()},
           {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
            WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, wtr("任务设置"), mainWindow, {}});
    // Set after create, once the window handle exists, so that message boxes from the logic are
    // owned by this dialog.
    errorView_.owner = window();
    buildControls();
    addTooltips();
    layOut(dpi());  // every control at its kept place: a buddy set above moved its spin box

    // The raised flag makes the EN_CHANGE, DTN_DATETIMECHANGE and memo handlers return early while
    // the initial values are filled in, so the dialog does not open marked as changed.
    settingFromCode_ = true;
    logic_.showInitialChoices();
    settingFromCode_ = false;
}

TaskSettingsDialog::~TaskSettingsDialog() {
    // A picture that failed to load stays null and is not deleted.
    for (HBITMAP picture : {pagePicture_, pageDownPicture_}) {
        if (picture) DeleteObject(picture);
    }
}

LRESULT TaskSettingsDialog::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            onCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            // A picker change counts only when the user made it; setPickerTime raises
            // settingFromCode_ around its own DTM_SETSYSTEMTIME.
            if (header->code == DTN_DATETIMECHANGE && !settingFromCode_)
                logic_.markChanged();
            return 0;
        }
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // Page buttons are drawn with the bitmaps. For any other owner-drawn item the link
            // label draws it if it is the link's; otherwise it gets the green button look.
            if (isPageButton(static_cast<int>(item.CtlID))) {
                drawPageButton(item);
            } else if (!link_->draw(item)) {
                drawGreenButton(item);
            }
            return TRUE;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return onColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_MOUSEMOVE:
            // The casts to short keep coordinates left of or above the client area negative.
            onMouseMove({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            return 0;
        case WM_CLOSE:
            // Returning without DefWindowProc keeps the window from being destroyed; the logic
            // decides whether and how to close.
            logic_.cancel();
            return 0;
        case DM_GETDEFID:
            // Tells the dialog manager which button is the default for Enter.
            return defaultButtonAnswer(window(), SettingsDialog::TaskSettings);
        case kRunListMessage:
            // The opener is optional; with none set, the message does nothing.
            if (runList_) runList_(window());
            return 0;
        case kMemoClickMessage:
            logic_.ownMessageClicked();
            return 0;
    }
    return Window::handle(message, wParam, lParam);
}

void TaskSettingsDialog::onCommand(int id, int code, HWND from) {
    if (from == nullptr) return;  // menus and accelerators: there are none
    if (id == tsid::kLinkLabel) {
        if (code == BN_CLICKED) link_->open();
    } else if (id == tsid::kOwnMSGMemo) {
        if (code == EN_CHANGE) onMemoChange();
    } else if (id == tsid::kConditionKind) {
        if (code == CBN_SELCHANGE) logic_.conditionKindChosen();
    } else if (id == tsid::kConditionProgram || id == tsid::kConditionMinutes ||
               id == tsid::kConditionThreshold) {
        if (code == EN_CHANGE) onEditChange(id);
    } else if (id == tsid::kYStimeEdit || id == tsid::kTipTimeEdit) {
        if (code == EN_CHANGE) onEditChange(id);
        if (code == EN_KILLFOCUS) onMinuteBoxLeft(id);
    } else if (code == BN_CLICKED) {
        onClicked(id);
    }
}

void TaskSettingsDialog::onClicked(int id) {
    // The mode radios 221..225 index the handler table by their code minus one; for example, 223
    // gives index 2, delayChosen.
    if (id >= tsid::kModeRadio + 1 && id <= tsid::kModeRadio + 5) {
        void (TaskSettings::*const handlers[])() = {
            &TaskSettings::dailyChosen, &TaskSettings::weeklyChosen, &TaskSettings::delayChosen,
            &TaskSettings::onceChosen, &TaskSettings::conditionChosen};
        (logic_.*handlers[id - tsid::kModeRadio - 1])();
    } else if (id > tsid::kActionRadio && id <= tsid::kActionRadio + 10) {
        logic_.actionRadioClick();
        logic_.markChanged();
    } else if ((id >= tsid::kDayBox && id < tsid::kDayBox + 7) || id == tsid::kSavStateCheckBox ||
               (id > tsid::kCloseRadio && id <= tsid::kCloseRadio + 2) ||
               (id > tsid::kMessageRadio && id <= tsid::kMessageRadio + 2)) {
        logic_.markChanged();
    }
    // Runs after the group checks above. Only the clickable page buttons 201..203 switch pages,
    // and the pressed-look ids fall through to default.
    switch (id) {
        case tsid::kPageButton + 1: return logic_.showSchedulePage();
        case tsid::kPageButton + 2: return logic_.showActionPage();
        case tsid::kPageButton + 3: return logic_.showTipPage();
        case tsid::kSuiButton11: return logic_.setDailyTimeToNow();
        case tsid::kSuiButton15: return logic_.copySundayTimeToAllDays();
        case tsid::kSuiButton4: return logic_.setOnceTimeToNow();
        case tsid::kApplyButton1: return logic_.apply();
        case tsid::kYesButton1: return logic_.confirm();
        case tsid::kNoButton1: return logic_.cancel();
        default: return;
    }
}

// Every change of a minute box's text counts, also one that leaves the number as it was.
void TaskSettingsDialog::onEditChange(int id) {
    if (settingFromCode_) return;
    // Tip minutes go to tipMinutesEdited. The delay and condition boxes only mark the settings
    // changed.
    if (id == tsid::kTipTimeEdit) {
        logic_.tipMinutesEdited();
    } else {
        logic_.markChanged();
    }
}

void TaskSettingsDialog::onMinuteBoxLeft(int id) {
    const int maximum = id == tsid::kTipTimeEdit ? kTipMinutesMax : kDelayMinutesMax;
    const std::string typed = toUtf8(text(id));
    // Clamps the typed text to the range 1..maximum. Comparing the result first avoids a setText,
    // and with it an EN_CHANGE, when nothing would change.
    const std::string kept = minuteTextOnLeaving(typed, 1, maximum);
    if (kept != typed) setText(id, toWide(kept));  // its change runs the box's handler
}

void TaskSettingsDialog::onMemoChange() {
    if (settingFromCode_) return;
    const std::string typed = toUtf8(text(tsid::kOwnMSGMemo));
    const std::string fitted = fitMemoText(typed);
    if (fitted != typed) {
        // The flag makes the EN_CHANGE caused by this setText return at the top of this method
        // instead of recursing.
        settingFromCode_ = true;
        setText(tsid::kOwnMSGMemo, toWide(fitted));
        settingFromCode_ = false;
        // SetWindowText moves the caret to the start, so it is placed after the last character
        // again.
        const int end = GetWindowTextLengthW(control(tsid::kOwnMSGMemo));
        SendMessageW(control(tsid::kOwnMSGMemo), EM_SETSEL, end, end);
    }
    // Reached whether or not the text had to be fitted.
    logic_.ownMessageEdited();
}

// actionPageHovered: the mouse over the action page's own background.
void TaskSettingsDialog::onMouseMove(POINT at) {
    // Only page 2, the action page, reacts to hovering.
    if (page_ != 2) return;
    // The page area in 96-DPI coordinates, scaled to the window's DPI before the hit test.
    const RECT page = scaled({106, 8, 429, 172});
    if (PtInRect(&page, at)) logic_.actionPageHovered();
}

LRESULT TaskSettingsDialog::onColor(HDC dc, HWND from) {
    const int id = GetDlgCtrlID(from);
    COLORREF color = kText;
    if (id == tsid::kLabel10) color = kPreview;
    if (id == tsid::kLabel9) color = kHint;
    SetTextColor(dc, color);
    // Transparent text lets the brush returned by onBackground show behind the words.
    SetBkMode(dc, TRANSPARENT);
    return onBackground(dc);
}

// The page buttons wear their pictures stretched over the button, as a border image does.
void TaskSettingsDialog::drawPageButton(const DRAWITEMSTRUCT& item) {
    // The pressed-look ids 211..213 are always drawn pressed; the clickable ones only while held
    // down.
    const bool down = static_cast<int>(item.CtlID) > tsid::kPageDown;
    const HBITMAP picture = down || (item.itemState & ODS_SELECTED) ? pageDownPicture_
                                                                     : pagePicture_;
    const RECT& box = item.rcItem;
    FillRect(item.hDC, &box, backgroundBrush());
    drawPictureStretched(item.hDC, picture, box);
    // Captions longer than 31 characters are cut off.
    wchar_t caption[32] = {};
    GetWindowTextW(item.hwndItem, caption, 32);
    RECT textBox = box;
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, green::kButtonText);
    DrawTextW(item.hDC, caption, -1, &textBox, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = box;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(item.hDC, &focus);
    }
}

void TaskSettingsDialog::showModal(const std::string& title) {
    SetWindowTextW(window(), toWide(title).c_str());
    RECT frame{};
    GetWindowRect(window(), &frame);
    // The window keeps its size and only moves, so its own frame size is used to centre it.
    const POINT at = centredOver(mainWindow_, {frame.right - frame.left, frame.bottom - frame.top});
    SetWindowPos(window(), HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE);
    // Reset before the window is shown because windowShown may already close the dialog, and then
    // the modal loop is skipped.
    closed_ = false;
    ShowWindow(window(), SW_SHOW);
    logic_.windowShown();
    if (!closed_) {
        SetFocus(control(tsid::kYesButton1));
        // Runs until closeDialog sets closed_, which the predicate reads.
        runModalLoop(window(), mainWindow_, [this] { return closed_; });
    }
}

void TaskSettingsDialog::closeDialog() {
    // Ends the modal loop started in showModal.
    closed_ = true;
    // The owner first, so that the activation does not pass to some other program.
    EnableWindow(mainWindow_, TRUE);
    ShowWindow(window(), SW_HIDE);
}

void TaskSettingsDialog::setApplyEnabled(bool enabled) {
    EnableWindow(control(tsid::kApplyButton1), enabled);
}

void TaskSettingsDialog::showPage(int page) {
    page_ = page;
    updateVisibility();
}

bool TaskSettingsDialog::isPageButtonHidden(int page) const {
    // Reads the button's own WS_VISIBLE bit rather than IsWindowVisible, so the answer does not
    // depend on whether the dialog itself is shown.
    return (GetWindowLongW(control(tsid::kPageButton + page), GWL_STYLE) & WS_VISIBLE) == 0;
}

}  // namespace kelvaro::win32
