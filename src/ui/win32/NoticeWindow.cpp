/*
 * Builds and drives one notice popup. The constructor creates the window with its two static text
 * controls and starts the slide-in timer, setTexts picks the message's font size, and windowShown
 * claims a board slot and places the window at the work area's right edge. The slide-in tick runs
 * until the window rests, then a stay delay and a watch tick run, and the slide-out tick runs
 * until DestroyWindow. WM_DESTROY kills every timer, frees the pictures and font, and returns the
 * slot to the shared board.
 */
#include "ui/win32/NoticeWindow.h"

#include "core/actions/NoticeText.h"
#include "core/engine/TaskControl.h"
#include "platform/WorkArea.h"
#include "platform/windows/WideText.h"
#include "ui/win32/DpiLayout.h"
#include "ui/win32/GreenLook.h"
#include "ui/win32/Pictures.h"
#include "ui/win32/Texts.h"

namespace kelvaro::win32 {

namespace {

// WM_TIMER identifiers; kDelay, kFadeOut and kWatch follow kFadeIn as 2, 3 and 4.
enum TimerId : UINT_PTR { kFadeIn = 1, kDelay, kFadeOut, kWatch };
enum MenuId : UINT { kStopItem = 1, kPauseItem };

constexpr UINT kSlideIntervalMs = 15;
constexpr UINT kWatchIntervalMs = 50;
constexpr RECT kControlBox{7, 11, 23, 27};  // the task menu picture, in the window
constexpr RECT kOwnClose{214, 11, 230, 27};
constexpr POINT kTitleBar{1, 7};
constexpr RECT kTitleText{29, 12, 208, 25};
constexpr RECT kMessageText{kNoticeMessagePlace.left, kNoticeMessagePlace.top,
                            kNoticeMessagePlace.left + kNoticeMessagePlace.width,
                            kNoticeMessagePlace.top + kNoticeMessagePlace.height};
// At word boundaries where it can, anywhere else (a run of Latin letters has none).
constexpr UINT kMessageFormat = DT_LEFT | DT_TOP | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;
enum ControlId : int { kTitleId = 1, kMessageId };

const COLORREF kFrame = RGB(117, 117, 117);
const COLORREF kBackground = RGB(234, 234, 234);
const COLORREF kMessage = RGB(0, 128, 0);

// Mouse positions in lParam are signed 16-bit client coordinates; the short casts keep negative
// values negative.
bool inside(const RECT& box, LPARAM point) {
    const POINT at{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
    return PtInRect(&box, at) != 0;
}

}  // namespace

NoticeWindow::NoticeWindow(NoticeContext& context, TaskId task)
    : NoticeWindowLogic(context, task),
      titleBar_(loadPicture(kTitleBarPicture)),
      controlBox_(loadPicture(kControlBoxPicture)),
      ownClose_(loadPicture(kOwnClosePicture)) {
    // WS_EX_NOACTIVATE and WS_EX_TOOLWINDOW keep the popup from taking the focus or getting a
    // taskbar button.
    create({kNoticeClass}, {WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                            wtr("Kelvaro信息提示"), nullptr, {0, 0, kWidth, kHeight}});
    // The title and the message are static controls, not painted text, so that a screen
    // reader finds them; they draw as DrawTextW did (the same formats, no background).
    title_ = addText(kTitleText, SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_NOPREFIX, kTitleId);
    message_ = addText(kMessageText, SS_LEFT | SS_EDITCONTROL | SS_NOPREFIX, kMessageId);
    SendMessageW(title_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // WM_TIMER is delivered only through the message loop, so a windowShown call made straight
    // after construction sets slide_ before the first tick.
    SetTimer(window(), kFadeIn, kSlideIntervalMs, nullptr);
}

HWND NoticeWindow::addText(const RECT& at, DWORD style, int id) {
    return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | style, at.left, at.top,
                           at.right - at.left, at.bottom - at.top, window(),
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

void NoticeWindow::setTexts(const std::string& message, const std::string& title) {
    messageText_ = toWide(message);
    SetWindowTextW(title_, toWide(title).c_str());
    SetWindowTextW(message_, messageText_.c_str());
    // NoticeMessagePixelSize tries sizes through messageHeight, which measures messageText_ and so
    // needs it set above; the chosen size then builds the control's font.
    messagePixels_ = NoticeMessagePixelSize([this](int size) { return messageHeight(size); });
    const HFONT old = messageFont_;
    messageFont_ = messageFontForDpi(USER_DEFAULT_SCREEN_DPI, messagePixels_);
    SendMessageW(message_, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont_), FALSE);
    // The old font is deleted only after the control holds the new one, so the control never draws
    // with a deleted font.
    if (old) DeleteObject(old);
    InvalidateRect(window(), nullptr, TRUE);
}

int NoticeWindow::messageHeight(int pixels) const {
    const HDC dc = GetDC(window());
    const HFONT font = messageFontForDpi(USER_DEFAULT_SCREEN_DPI, pixels);
    const HGDIOBJ old = SelectObject(dc, font);
    RECT box{0, 0, kNoticeMessagePlace.width, 0};
    DrawTextW(dc, messageText_.c_str(), -1, &box, kMessageFormat | DT_CALCRECT);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(window(), dc);
    return box.bottom - box.top;
}

void NoticeWindow::windowShown() {
    const ScreenRect area = context_.workArea.workArea();
    slot_ = context_.board.takeSlot();
    // Starting at area.right - 1 leaves a single pixel column on screen; SlideInTick moves it left
    // toward right - kWidth.
    slide_ = Slide{area.right - 1, 0};
    top_ = NoticeRestingTop(area.bottom, slot_, kHeight);
    SetWindowPos(window(), HWND_TOPMOST, slide_.left, top_, kWidth, kHeight,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void NoticeWindow::moveTo(int left) {
    SetWindowPos(window(), nullptr, left, top_, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void NoticeWindow::slideInStep() {
    // The target is read on every tick, so a work area that changes during the slide moves the
    // resting place.
    const int target = context_.workArea.workArea().right - kWidth;
    if (SlideInTick(slide_, target)) {
        KillTimer(window(), kFadeIn);
        // Once the notice rests, the stay delay is set in milliseconds (60 seconds gives 60000),
        // alongside the faster watch tick.
        SetTimer(window(), kDelay, kNoticeStaySeconds * 1000, nullptr);
        SetTimer(window(), kWatch, kWatchIntervalMs, nullptr);
    }
    moveTo(slide_.left);
}

void NoticeWindow::restOver() {
    KillTimer(window(), kWatch);
    KillTimer(window(), kDelay);
    KillTimer(window(), kFadeIn);  // the slide-out wins over a slide-in still running
    SetTimer(window(), kFadeOut, kSlideIntervalMs, nullptr);
}

void NoticeWindow::slideOutStep() {
    // moveTo runs even on the last tick, before DestroyWindow; no member may be touched after that
    // call.
    const bool gone = SlideOutTick(slide_, context_.workArea.workArea().right - 2);
    moveTo(slide_.left);
    if (gone) DestroyWindow(window());  // `this` is deleted here
}

void NoticeWindow::showMenu() {
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kPauseItem, wtr("暂停该任务"));
    AppendMenuW(menu, MF_STRING, kStopItem, wtr("停止该任务"));
    RECT frame{};
    GetWindowRect(window(), &frame);
    // TPM_RETURNCMD makes the call return the chosen ID, or 0 when dismissed, instead of posting
    // WM_COMMAND, so the menu is destroyed before the choice is acted on.
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, frame.left + 3,
                                       frame.top + 32, 0, window(), nullptr);
    DestroyMenu(menu);
    if (chosen == kStopItem) stopTask();
    if (chosen == kPauseItem) pauseTask();
}

void NoticeWindow::paint() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window(), &paint);
    fillRect(dc, {0, 0, kWidth, kHeight}, kFrame);
    fillRect(dc, {1, 1, kWidth - 1, kHeight - 1}, kBackground);
    drawPicture(dc, titleBar_, kTitleBar.x, kTitleBar.y);
    drawPicture(dc, controlBox_, kControlBox.left, kControlBox.top);
    drawPicture(dc, ownClose_, kOwnClose.left, kOwnClose.top);
    EndPaint(window(), &paint);
}

LRESULT NoticeWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kFadeIn) slideInStep();
            if (wParam == kDelay) restOver();
            if (wParam == kFadeOut) slideOutStep();
            if (wParam == kWatch) watchTask();
            return 0;
        case WM_LBUTTONUP:
            if (inside(kControlBox, lParam)) showMenu();
            if (inside(kOwnClose, lParam)) OwnCloseClick();
            return 0;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;  // the notice never takes the focus
        case WM_PAINT:
            paint();
            return 0;
        case WM_CTLCOLORSTATIC: {
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetBkMode(dc, TRANSPARENT);
            // White for the title over the title bar picture, green for the message; the null
            // brush leaves the painted background showing through.
            SetTextColor(dc, reinterpret_cast<HWND>(lParam) == title_ ? RGB(255, 255, 255) : kMessage);
            return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        }
        case WM_DESTROY:
            // Every timer is killed so no tick reaches a deleted object, and the slot goes back to
            // the board for later notices before slot_ is zeroed.
            for (UINT_PTR id : {kFadeIn, kDelay, kFadeOut, kWatch}) KillTimer(window(), id);
            for (HBITMAP picture : {titleBar_, controlBox_, ownClose_}) DeleteObject(picture);
            if (messageFont_) DeleteObject(messageFont_);
            context_.board.releaseSlot(slot_);
            slot_ = 0;
            return 0;
    }
    return Window::handle(message, wParam, lParam);
}

}  // namespace kelvaro::win32
