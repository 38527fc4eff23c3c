/*
 * Carries out the main window's view and shell calls: status lines and their tool tips, task
 * radios, the panel, timers, message boxes, the tray icon, and showing, minimising and closing the
 * window. State kept per task lives in two-slot arrays, with slot 0 for task 1 and slot 1 for any
 * other number. Warnings and notices are queued and shown later, when a posted message arrives,
 * while errors are shown at once. close runs the core's close query only on the first call, then
 * destroys the window and ends the message loop.
 */
#include "ui/win32/MainWindow.h"

#include <commctrl.h>

#include "core/app/StatusLineFit.h"
#include "platform/windows/WideText.h"
#include "ui/win32/Controls.h"
#include "ui/win32/GreenLook.h"
#include "ui/win32/Pictures.h"
#include "ui/win32/MessageBoxWindow.h"
#include "translation/Translation.h"

namespace kelvaro::win32 {

namespace {

COLORREF toColor(Rgb color) {
    return RGB(color.red, color.green, color.blue);
}

Command optionBoxCommand(OptionBox box) {
    return box == OptionBox::SoundCheckBox ? Command::SoundBoxToggled : Command::TipsBoxToggled;
}

}  // namespace

MainWindow::MainWindow()
    : icon_(programIcon(SM_CXSMICON)), trayToolTip_(toWide(kMainWindowCaption)) {
    // No system caption: the skinned title bar is the non-client strip above the client.
    create({kMainWindowClass, backgroundBrush(), programIcon(SM_CXICON), icon_},
           {WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, WS_EX_APPWINDOW,
            trayToolTip_.c_str(), nullptr, {0, 0, kClientWidth, kClientHeight + TitleBar::kHeight}});
    // The window's rectangle is the client size plus the title bar's height. The title bar is made
    // before the controls are built.
    titleBar_ = std::make_unique<TitleBar>(window(), icon_,
                                           [this](POINT at) { showTitleBarMenu(at); });
    // Controls must exist before layOut places them at the window's DPI. The tray icon is made
    // last.
    buildControls();
    layOut(dpi());
    buildMenus();
    tray_ = std::make_unique<TrayIcon>(window(), kTrayMessage);
}

MainWindow::~MainWindow() {
    // The tray icon is released first, before the other members and the base class are destroyed.
    tray_.reset();
}

// MainView.
void MainWindow::setStatusLine(int task, const std::string& text) {
    // Task 1 uses slot 0, and any other number uses slot 1.
    statusTexts_[task == 1 ? 0 : 1] = text;
    showStatusLine(task);
}

// Measured with the line's own font at the window's DPI.
void MainWindow::showStatusLine(int task) {
    const std::string& text = statusTexts_[task == 1 ? 0 : 1];
    const HWND line = control(statusLineCommand(taskFromNumber(task)));
    RECT client{};
    GetClientRect(line, &client);
    const HDC dc = GetDC(line);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(line, WM_GETFONT, 0, 0));
    const HGDIOBJ old = SelectObject(dc, font);
    // The width limit is the line's client width. Each part is measured with the DC that has the
    // line's font selected, and that DC is released right after the fit.
    const FittedStatusLine fitted = fitStatusLine(text, client.right, [dc](std::string_view part) {
        const std::wstring wide = toWide(part);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        return static_cast<int>(size.cx);
    });
    SelectObject(dc, old);
    ReleaseDC(line, dc);
    SetWindowTextW(line, toWide(fitted.shown).c_str());
    setStatusTip(line, fitted.tip);
}

// Tool tips break lines at CR LF only.
void MainWindow::setStatusTip(HWND line, const std::string& tip) {
    std::wstring text;
    for (const wchar_t c : toWide(tip)) {
        // Example: a, LF, b becomes a, CR, LF, b.
        if (c == L'\n') text += L'\r';
        text += c;
    }
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND makes uId the line's handle, and TTF_SUBCLASS lets the tip watch that line's
    // mouse messages.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window();
    tool.uId = reinterpret_cast<UINT_PTR>(line);
    tool.lpszText = text.data();
    // Deleting first replaces the line's earlier tip rather than adding a second one.
    SendMessageW(statusTips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(statusTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void MainWindow::setStatusColor(int task, Rgb color) {
    statusColors_[task == 1 ? 0 : 1] = toColor(color);
    // The line is redrawn with erasing, so the new colour shows at once.
    InvalidateRect(control(statusLineCommand(taskFromNumber(task))), nullptr, TRUE);
}

void MainWindow::setStartEnabled(int task, bool enabled) {
    EnableWindow(control(startCommand(taskFromNumber(task))), enabled);
}

void MainWindow::setStopEnabled(int task, bool enabled) {
    EnableWindow(control(stopCommand(taskFromNumber(task))), enabled);
}

void MainWindow::checkTaskRadio(int task) {
    // Any number other than 1 checks task 2. Both radios are set, so exactly one of them is on.
    checkedTask_ = task == 1 ? 1 : 2;
    setChecked(control(Command::ShowTask1), checkedTask_ == 1);
    setChecked(control(Command::ShowTask2), checkedTask_ == 2);
}

void MainWindow::setPanelCaption(const std::string& text) {
    panel_->setCaption(toWide(text));
}
void MainWindow::showModeBox(int mode) {
    panel_->showModeBox(mode);
}
void MainWindow::setLabel(PanelLabel label, const std::string& text) {
    panel_->setLabel(label, toWide(text));
}
void MainWindow::setLabelColor(PanelLabel label, Rgb color) {
    panel_->setLabelColor(label, toColor(color));
}
void MainWindow::setMarkerHint(const std::string& hint) {
    panel_->setMarkerHint(toWide(hint));
}
void MainWindow::placeMarker(TodayMarker marker, int left, int top) {
    panel_->placeMarker(marker, left, top);
}
void MainWindow::hideMarker(TodayMarker marker) {
    panel_->hideMarker(marker);
}

bool MainWindow::isShowing() const {
    // A window hidden to the tray or minimised counts as not showing. isApplicationMinimized is
    // the exact opposite of this test.
    return IsWindowVisible(window()) && !IsIconic(window());
}

void MainWindow::clearFocus() {
    SetFocus(window());
}

// Single shot (killed when it fires), armed by the core after every tick: a repeating timer
// keeps its own phase and drifts across a clock step.
void MainWindow::armTaskTimer(int milliseconds) {
    // SetTimer with an id that already exists replaces that timer, so each call leaves one fresh
    // countdown.
    SetTimer(window(), kTaskTimer, static_cast<UINT>(milliseconds), nullptr);
}

void MainWindow::startAutoRunQuestionTimer(bool on) {
    // When on, the timer fires every second until it is turned off.
    if (on)
        SetTimer(window(), kAutoRunQuestionTimer, 1000, nullptr);
    else
        KillTimer(window(), kAutoRunQuestionTimer);
}

// The tick must go on while a warning is up: the box comes once the caller has returned,
// and its own message loop keeps the timers running.
void MainWindow::showWarning(const std::string& text) {
    notices_.push_back({MessageLook{}, text});
    PostMessageW(window(), kWarningMessage, 0, 0);
}

void MainWindow::showError(const std::string& text) {
    // Unlike warnings and notices, an error is shown at once and is not queued.
    showMessageBox(errorLook(), text);
}

void MainWindow::showRehearsalNotice(const std::string& text) {
    notices_.push_back({{tr("演习"), MessageIcon::Information, colors::kGreen}, text});
    PostMessageW(window(), kWarningMessage, 0, 0);
}

void MainWindow::showPendingNotices() {
    while (!notices_.empty()) {
        // The notice is copied before erasing, because erasing invalidates the reference. Notices
        // queued while a box is open are shown by this same loop, first in, first out.
        const PendingNotice notice = notices_.front();
        notices_.erase(notices_.begin());
        MessageBoxWindow(window()).showMessageBox(notice.look, notice.text);
    }
}

void MainWindow::showMessageBox(const MessageLook& look, const std::string& text) {
    MessageBoxWindow(window()).showMessageBox(look, text);
}

void MainWindow::runLater(int milliseconds, std::function<void()> action) {
    // Each call takes a new timer id, and the action is kept in later_ under that id.
    const UINT_PTR timer = nextLaterTimer_++;
    later_[timer] = std::move(action);
    SetTimer(window(), timer, static_cast<UINT>(milliseconds), nullptr);
}

void MainWindow::setWindowCaption(const std::string& caption) {
    SetWindowTextW(window(), toWide(caption).c_str());
    InvalidateRect(window(), nullptr, FALSE);  // the skinned title bar draws the caption
}

void MainWindow::setTrayToolTip(const std::string& text) {
    trayToolTip_ = toWide(text);
    // The text is always kept, so a hidden tray icon shows it the next time it appears.
    if (tray_->isShown()) tray_->show(icon_, trayToolTip_);
}

// MainWindowShell.
void MainWindow::setTrayIconVisible(bool visible) {
    if (visible)
        tray_->show(icon_, trayToolTip_);
    else
        tray_->hide();
}

void MainWindow::minimizeApplication() {
    // If minimizeToTray_ is set, the window hides and the tray icon shows; otherwise it is
    // minimised normally.
    if (minimizeToTray_) {
        ShowWindow(window(), SW_HIDE);
        tray_->show(icon_, trayToolTip_);
    } else {
        ShowWindow(window(), SW_MINIMIZE);
    }
}

void MainWindow::hideTaskbarButton() {
    ShowWindow(window(), SW_HIDE);
}

void MainWindow::showMainForm() {
    // A minimised window is restored and any other is just shown; then it is brought to the
    // foreground.
    ShowWindow(window(), IsIconic(window()) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window());
}

void MainWindow::showFirst(int storedState) {
    // A stored state of 1 starts the window minimised; any other value shows it normally.
    if (storedState == 1) {
        ShowWindow(window(), SW_SHOWMINIMIZED);
    } else {
        showMainForm();
    }
}

bool MainWindow::isApplicationMinimized() const {
    return !IsWindowVisible(window()) || IsIconic(window());
}

void MainWindow::bringToFront() {
    BringWindowToTop(window());
    SetForegroundWindow(window());
}

void MainWindow::closeMainWindow() {
    SendMessageW(window(), WM_CLOSE, 0, 0);
}

bool MainWindow::isTask1RadioChecked() const {
    return checkedTask_ == 1;
}

bool MainWindow::isOptionBoxChecked(OptionBox box) const {
    return isChecked(control(optionBoxCommand(box)));
}

void MainWindow::setOptionBox(OptionBox box, bool checked) {
    // Nothing runs when the box already has that check, so the command follows only a real change.
    if (isOptionBoxChecked(box) == checked) return;
    toggleOptionBox(optionBoxCommand(box));
}

// A box ticks or unticks, then its command runs.
void MainWindow::toggleOptionBox(Command box) {
    const HWND button = control(box);
    setChecked(button, !isChecked(button));
    run(box);
}

void MainWindow::storePlacement() {
    if (storePlacement_) storePlacement_();
}

// Every close request passes the close query: while shown it hides to the tray instead.
void MainWindow::close() {
    if (!closed_) {
        // With no commands, or when the query refuses, nothing closes and the window stays as it
        // is.
        if (!commands_ || !commands_->mayClose()) return;
        commands_->closing();
        // This is marked so that a later call skips both the query and closing() and goes straight
        // to destroying.
        closed_ = true;
    }
    tray_->hide();
    DestroyWindow(window());
    // Ends the message loop once the window is destroyed.
    PostQuitMessage(0);
}

}  // namespace kelvaro::win32
