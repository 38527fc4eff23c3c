// The task settings dialog's controls at the Linux dialog's places (96 DPI): the page
// buttons, the three pages with the mode frames, the bottom row; and their DPI layout.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "core/shared/ProgramLinks.h"
#include "ui/win32/Controls.h"
#include "ui/win32/GreenLook.h"
#include "ui/win32/TaskSettingsDialog.h"
#include "ui/win32/Texts.h"

namespace kelvaro::win32 {

namespace {

// The window property under which subclass stores each control's previous window procedure.
constexpr const wchar_t* kOldProc = L"KelvaroOldProc";
const COLORREF kLinkColour = RGB(0x00, 0x00, 0xee);

struct PageInfo {
    const char* caption;  // untranslated
};
constexpr PageInfo kPages[] = {{N_("任务模式")}, {N_("启动选项")}, {N_("任务提示")}};

struct RadioInfo {
    int value;
    const char* caption;  // untranslated
};
// The values 1 to 5 become the radio ids kModeRadio + value, and the first value starts the radio
// group.
constexpr RadioInfo kModes[] = {
    {1, N_("每天")}, {2, N_("每周")}, {3, N_("延时")}, {4, N_("一次性")}, {5, N_("条件")}};
// A radio's box and the space before its caption, at 96 DPI.
constexpr int kRadioIndicator96 = 20;
constexpr const char* kDays[] = {N_("星期日"), N_("星期一"), N_("星期二"), N_("星期三"),
                                 N_("星期四"), N_("星期五"), N_("星期六")};

// The long captions two to a line, the short ones after on one line.
RECT actionRadioAt96(int index) {
    // The short ones share the last row; "Hibernate" in English needs more room.
    constexpr struct {
        int left, width;
    } kShortColumns[] = {{106, 50}, {160, 66}, {230, 50}};
    // The RECTs hold left, top, width, height. The long captions fill two columns, 164 apart, in
    // rows 22 apart. Index 3 gives {270, 30, 150, 20}.
    if (index < kLongActionCaptions) return {106 + index % 2 * 164, 8 + index / 2 * 22, 150, 20};
    // The short captions all sit in row y = 74. Index kLongActionCaptions + 1 takes the second
    // column, {160, 74, 66, 20}.
    const auto column = kShortColumns[index - kLongActionCaptions];
    return {column.left, 74, column.width, 20};
}

WNDPROC oldProcOf(HWND window) {
    return reinterpret_cast<WNDPROC>(GetPropW(window, kOldProc));
}

void subclass(HWND control, WNDPROC proc) {
    // SetWindowLongPtrW returns the procedure it replaces, which is kept so the shared procedures
    // below can forward to each control's own original.
    SetPropW(control, kOldProc, reinterpret_cast<HANDLE>(
                                    SetWindowLongPtrW(control, GWLP_WNDPROC,
                                                      reinterpret_cast<LONG_PTR>(proc))));
}

// openRunList comes after the release has selected the radio, not in the middle of it.
// Space let go on the focused radio is the release's keyboard twin.
LRESULT CALLBACK runexeProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    // The original procedure runs first, so the radio is already selected when the notice is
    // posted. Posting rather than sending delays the dialog's handling until this message is
    // finished.
    const LRESULT result = CallWindowProcW(oldProcOf(control), control, message, wParam, lParam);
    const bool released = message == WM_LBUTTONUP || message == WM_RBUTTONUP ||
                          message == WM_MBUTTONUP || (message == WM_KEYUP && wParam == VK_SPACE);
    if (released)
        PostMessageW(GetParent(control), TaskSettingsDialog::kRunListMessage, 0, 0);
    return result;
}

// The minute boxes take digits and "-" only.
LRESULT CALLBACK minuteProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    // Control characters below space, such as backspace, pass through. So do digits and '-'; any
    // other typed character is swallowed.
    if (message == WM_CHAR && wParam >= L' ' && !(wParam >= L'0' && wParam <= L'9') &&
        wParam != L'-')
        return 0;
    return CallWindowProcW(oldProcOf(control), control, message, wParam, lParam);
}

// Tab and Escape leave the memo for the dialog; a click in it chooses the own message.
LRESULT CALLBACK memoProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = CallWindowProcW(oldProcOf(control), control, message, wParam, lParam);
    // For WM_GETDLGCODE, lParam points at the pending message. Clearing the want-keys bits for Tab
    // and Escape lets the dialog manager move focus or cancel, instead of the multiline edit
    // keeping them.
    if (message == WM_GETDLGCODE && lParam != 0) {
        const MSG* key = reinterpret_cast<const MSG*>(lParam);
        if (key->message == WM_KEYDOWN && (key->wParam == VK_TAB || key->wParam == VK_ESCAPE))
            result &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
    } else if (message == WM_LBUTTONDOWN) {
        // The click notice is sent, not posted, so the dialog reacts before the edit processes the
        // button press.
        SendMessageW(GetParent(control), TaskSettingsDialog::kMemoClickMessage, 0, 0);
    }
    return result;
}

}  // namespace

HWND TaskSettingsDialog::add(Place place, const wchar_t* kind, const wchar_t* text,
                                  DWORD style, RECT at96, int id) {
    const HWND control = addControl(kind, text, style, at96, id);
    // Every control added this way is recorded with its Place, so updateVisibility can show or
    // hide it.
    controls_.push_back({control, place});
    return control;
}

HWND TaskSettingsDialog::addTimePicker(Place place, RECT at96, int id, const wchar_t* name) {
    const HWND picker = add(place, DATETIMEPICK_CLASSW, name,
                            WS_TABSTOP | WS_GROUP | DTS_TIMEFORMAT | DTS_UPDOWN, at96, id);
    // The quoted colons are literal separators. The HH field shows 24-hour time with seconds.
    SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"HH':'mm':'ss"));
    return picker;
}

// A number box with up and down buttons, as many digits as its maximum has; the text is
// set and read as it stands.
void TaskSettingsDialog::addMinuteBox(Place place, RECT at96, int editId, int spinId,
                                      int maximum, int minimum) {
    const HWND edit = add(place, L"EDIT", L"", WS_TABSTOP | WS_GROUP | WS_BORDER | ES_AUTOHSCROLL,
                          at96, editId);
    // The text is limited to the digit count of the maximum; a maximum of 720 allows 3 characters.
    SendMessageW(edit, EM_LIMITTEXT, std::to_wstring(maximum).size(), 0);
    subclass(edit, minuteProc);
    const HWND spin = add(place, UPDOWN_CLASSW, L"",
                          UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS | UDS_ALIGNRIGHT,
                          {at96.left + at96.right, at96.top, 16, at96.bottom}, spinId);
    SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    // UDS_SETBUDDYINT makes the spin write its value into the edit, within minimum to maximum.
    SendMessageW(spin, UDM_SETRANGE32, minimum, maximum);
}

void TaskSettingsDialog::buildControls() {
    // Each page has two owner-drawn buttons in the same spot: kPageButton + page shows while that
    // page is not current, and kPageDown + page shows while it is. The pages are 31 units apart.
    for (int page = 1; page <= 3; ++page) {
        const RECT at{8, 8 + (page - 1) * 31, 94, 27};
        add(Place::Always, L"BUTTON", wtr(kPages[page - 1].caption),
            BS_OWNERDRAW | WS_TABSTOP | WS_GROUP, at, tsid::kPageButton + page);
        add(Place::Always, L"BUTTON", wtr(kPages[page - 1].caption), BS_OWNERDRAW, at,
            tsid::kPageDown + page);
    }
    // The creation order here is also the controls' order in the dialog's Z-order.
    buildModePage();
    buildActionPage();
    buildTipPage();
    buildBottomRow();
}

void TaskSettingsDialog::buildModePage() {
    // One after another, each as wide as its caption in the language shown.
    int left = 106;
    for (const RadioInfo& mode : kModes) {
        const ShownText caption = wtr(mode.caption);
        // The caption width is measured at the current DPI and converted back to 96-DPI units. 60
        // pixels at 144 DPI becomes 40, plus 20 for the indicator makes 60, and the next radio
        // starts 68 further on.
        const int width = MulDiv(textWidth(window(), font(), caption), USER_DEFAULT_SCREEN_DPI,
                                 static_cast<int>(dpi())) +
                          kRadioIndicator96;
        add(Place::ModePage, L"BUTTON", caption,
            BS_AUTORADIOBUTTON | WS_TABSTOP | (mode.value == 1 ? WS_GROUP : 0), {left, 8, width, 20},
            tsid::kModeRadio + mode.value);
        left += width + 8;
    }
    add(Place::Daily, L"STATIC", wtr("每天"), SS_NOPREFIX | WS_GROUP, {116, 40, 28, 20},
        tsid::kStaticText);
    addTimePicker(Place::Daily, {146, 37, 82, 22}, tsid::kMTTimeEdit, wtr("每天启动时间"));
    add(Place::Daily, L"STATIC", wtr("启动"), SS_NOPREFIX, {232, 40, 30, 20}, tsid::kStaticText);
    add(Place::Daily, L"BUTTON", wtr("获取系统当前时间"), BS_OWNERDRAW | WS_TABSTOP | WS_GROUP,
        {116, 65, 118, 26}, tsid::kSuiButton11);

    // The first column's boxes are wider: "Wednesday" is the longest English day.
    for (int day = 0; day < 7; ++day) {
        // Days 0 to 3 fill the left column and days 4 to 6 the right one, rows 26 apart: day 5
        // sits at {272, 62}.
        const int left = day < 4 ? 104 : 272;
        const int top = 36 + (day % 4) * 26;
        const int width = day < 4 ? 74 : 62;
        add(Place::Weekly, L"BUTTON", wtr(kDays[day]), BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP,
            {left, top, width, 22}, tsid::kDayBox + day);
        // Each day's time picker starts 2 units right of its check box.
        addTimePicker(Place::Weekly, {left + width + 2, top, 84, 22}, tsid::kDayTime + day,
                      (wtr(kDays[day]) + wtr("时间")).c_str());
    }
    add(Place::Weekly, L"BUTTON", wtr("全部复制周日时间"), BS_OWNERDRAW | WS_TABSTOP | WS_GROUP,
        {272, 114, 148, 24}, tsid::kSuiButton15);

    add(Place::Delay, L"STATIC", wtr("在"), SS_NOPREFIX | WS_GROUP, {116, 40, 16, 20},
        tsid::kStaticText);
    addMinuteBox(Place::Delay, {134, 37, 36, 22}, tsid::kYStimeEdit, tsid::kYStimeSpin,
                 kDelayMinutesMax);
    add(Place::Delay, L"STATIC", wtr("分钟后启动"), SS_NOPREFIX, {190, 40, 80, 20}, tsid::kStaticText);
    add(Place::Delay, L"BUTTON", wtr("本模式下关闭时保存启动状态（不推荐）"),
        BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, {116, 66, 300, 20}, tsid::kSavStateCheckBox);

    add(Place::OneTime, L"STATIC", wtr("启动日期："), SS_NOPREFIX | WS_GROUP, {116, 40, 70, 20},
        tsid::kStaticText);
    add(Place::OneTime, DATETIMEPICK_CLASSW, wtr("启动日期"), WS_TABSTOP | WS_GROUP | DTS_LONGDATEFORMAT,
        {188, 37, 180, 22}, tsid::kYCDateEdit);
    add(Place::OneTime, L"STATIC", wtr("启动时间："), SS_NOPREFIX, {116, 68, 70, 20},
        tsid::kStaticText);
    addTimePicker(Place::OneTime, {188, 65, 90, 22}, tsid::kYCTimeEdit, wtr("启动时间"));
    add(Place::OneTime, L"BUTTON", wtr("获取当前系统时间"), BS_OWNERDRAW | WS_TABSTOP | WS_GROUP,
        {188, 93, 118, 26}, tsid::kSuiButton4);
    buildConditionFrame();
}

void TaskSettingsDialog::buildActionPage() {
    // index counts only the choosable actions, so positions stay packed even when codes skip
    // values. The radio ids still come from each action's code.
    int index = 0;
    for (const TaskActionInfo& action : choosableTaskActions()) {
        const HWND radio = add(Place::ActionPage, L"BUTTON", wtr(action.caption),
                               BS_AUTORADIOBUTTON | WS_TABSTOP | (index == 0 ? WS_GROUP : 0),
                               actionRadioAt96(index), tsid::kActionRadio + action.code);
        // Only the RunPrograms radio gets the release hook that opens the run list.
        if (action.action == TaskAction::RunPrograms) subclass(radio, runexeProc);
        ++index;
    }
    add(Place::ActionPage, L"STATIC", L"", SS_BLACKRECT | WS_GROUP, {106, 100, 323, 1},
        tsid::kRule);
    add(Place::ActionPage, L"BUTTON", L"", BS_GROUPBOX | WS_GROUP, {106, 108, 323, 64},
        tsid::kCloseFrame);
    add(Place::ActionPage, L"BUTTON", wtr("强制关闭使用中的应用程序"),
        BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, {118, 122, 280, 20}, tsid::kCloseRadio + 1);
    add(Place::ActionPage, L"BUTTON", wtr("等待应用程序响应"), BS_AUTORADIOBUTTON | WS_TABSTOP,
        {118, 146, 280, 20}, tsid::kCloseRadio + 2);
}

void TaskSettingsDialog::buildTipPage() {
    add(Place::TipPage, L"BUTTON", wtr("默认："), BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP,
        {106, 8, 58, 20}, tsid::kMessageRadio + 1);
    add(Place::TipPage, L"STATIC", wtr("系统将在5分钟后关闭，请保存好您的工作数据。"), SS_NOPREFIX,
        {166, 10, 263, 34}, tsid::kLabel10);
    add(Place::TipPage, L"BUTTON", wtr("定义："), BS_AUTORADIOBUTTON | WS_TABSTOP, {106, 50, 58, 20},
        tsid::kMessageRadio + 2);
    const HWND memo = add(Place::TipPage, L"EDIT", L"",
                          WS_TABSTOP | WS_GROUP | WS_BORDER | WS_VSCROLL | ES_MULTILINE |
                              ES_AUTOVSCROLL | ES_WANTRETURN,
                          {166, 48, 263, 48}, tsid::kOwnMSGMemo);
    subclass(memo, memoProc);
    add(Place::TipPage, L"STATIC", wtr("不能超过60个字"), SS_NOPREFIX, {166, 100, 200, 16},
        tsid::kLabel9);
    add(Place::TipPage, L"STATIC", wtr("启动"), SS_NOPREFIX, {106, 152, 30, 20}, tsid::kStaticText);
    addMinuteBox(Place::TipPage, {138, 149, 30, 22}, tsid::kTipTimeEdit, tsid::kTipTimeSpin,
                 kTipMinutesMax);
    add(Place::TipPage, L"STATIC", wtr("分钟前提示"), SS_NOPREFIX, {188, 152, 80, 20},
        tsid::kStaticText);
}

void TaskSettingsDialog::buildBottomRow() {
    const RECT linkAt96{8, 188, 170, 16};
    // The link label is created directly at scaled pixels, with right and bottom computed from the
    // width and height. Its 96-DPI place is still registered so later layouts move it.
    const RECT linkAt = scaled(linkAt96);
    link_ = std::make_unique<LinkLabel>(window(), tsid::kLinkLabel,
                                        RECT{linkAt.left, linkAt.top, linkAt.left + linkAt.right,
                                             linkAt.top + linkAt.bottom},
                                        wtr("免费软件，欢迎访问作者网站"), kWebSite, kLinkColour, font());
    // WS_GROUP is added after creation, so the OK button's group starts after the link.
    SetWindowLongPtrW(link_->window(), GWL_STYLE,
                      GetWindowLongPtrW(link_->window(), GWL_STYLE) | WS_GROUP);
    controls_.push_back({link_->window(), Place::Always});
    places().add(link_->window(), linkAt96);
    add(Place::Always, L"BUTTON", wtr("确定"), BS_OWNERDRAW | WS_TABSTOP | WS_GROUP,
        {279, 181, 48, 26}, tsid::kYesButton1);
    add(Place::Always, L"BUTTON", wtr("应用"), BS_OWNERDRAW | WS_TABSTOP, {331, 181, 48, 26},
        tsid::kApplyButton1);
    add(Place::Always, L"BUTTON", wtr("取消"), BS_OWNERDRAW | WS_TABSTOP, {381, 181, 48, 26},
        tsid::kNoButton1);
}

// The action hints' places and the window's size at `dpi`; the controls have theirs.
void TaskSettingsDialog::laidOut(UINT dpi) {
    const auto scaled = [dpi](LONG pixels) { return scaledForDpi(pixels, dpi); };
    int index = 0;
    for (const TaskActionInfo& action : choosableTaskActions()) {
        const RECT at96 = actionRadioAt96(index++);
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // The tools are keyed by the dialog and the radio id, not by the radio's HWND, so each
        // needs a rectangle in dialog pixels. That rectangle is recomputed from the same 96-DPI
        // place at every DPI.
        tool.hwnd = window();
        tool.uId = static_cast<UINT_PTR>(tsid::kActionRadio + action.code);
        tool.rect = {scaled(at96.left), scaled(at96.top), scaled(at96.left + at96.right),
                     scaled(at96.top + at96.bottom)};
        SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    fitClient({kClientWidth, kClientHeight});
}

void TaskSettingsDialog::updateVisibility() {
    for (const Control& control : controls_) {
        const int id = GetDlgCtrlID(control.window);
        bool shown = true;
        // Page buttons are shown for the pages that are not current, and the pressed-look twins
        // only for the current page.
        if (id > tsid::kPageButton && id <= tsid::kPageButton + 3) {
            shown = id - tsid::kPageButton != page_;
        } else if (id > tsid::kPageDown && id <= tsid::kPageDown + 3) {
            shown = id - tsid::kPageDown == page_;
        } else if (control.place == Place::ActionPage) {
            shown = page_ == 2;
        } else if (control.place == Place::TipPage) {
            shown = page_ == 3;
        } else if (control.place != Place::Always) {
            shown = page_ == 1 && shownOnModePage(control.place);
        }
        // SW_SHOWNA shows a control without activating it, so visibility changes do not steal
        // focus.
        ShowWindow(control.window, shown ? SW_SHOWNA : SW_HIDE);
    }
}

bool TaskSettingsDialog::shownOnModePage(Place place) const {
    const Place frames[] = {Place::Daily, Place::Weekly, Place::Delay, Place::OneTime,
                            Place::Condition};
    // frame_ runs from 1 to 5, indexing the five mode frames. The mode radios always show on the
    // mode page.
    if (place == Place::ModePage || place == frames[frame_ - 1]) return true;
    // The program and threshold lines only ever show inside the condition frame, and only for the
    // kinds that need them.
    if (frame_ != 5) return false;
    if (place == Place::ConditionProgram) return conditionShown_ == ConditionKind::ProgramEnded;
    return place == Place::ConditionThreshold && usesThreshold(conditionShown_);
}

void TaskSettingsDialog::addTooltips() {
    // Each tool starts with no rectangle; laidOut gives them their places.
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               0, 0, 0, 0, window(), nullptr, GetModuleHandleW(nullptr), nullptr);
    // On the dialog, not on the radios: a disabled radio gets no mouse, its parent does.
    for (const TaskActionInfo& action : choosableTaskActions()) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = window();
        tool.uId = static_cast<UINT_PTR>(tsid::kActionRadio + action.code);
        // The text starts empty and is set elsewhere.
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

}  // namespace kelvaro::win32
