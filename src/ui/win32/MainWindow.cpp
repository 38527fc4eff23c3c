#include "ui/win32/MainWindow.h"

#include "platform/windows/WideText.h"
#include "ui/win32/GreenLook.h"
#include "ui/win32/Pictures.h"
#include "ui/win32/MessageBoxWindow.h"

namespace kelvaro::win32 {

namespace {

const COLORREF kBackground = RGB(0xe8, 0xf4, 0xe2);

HBRUSH backgroundBrush() {
    static const HBRUSH brush = CreateSolidBrush(kBackground);
    return brush;
}

COLORREF toColor(Rgb color) {
    return RGB(color.red, color.green, color.blue);
}

Command optionBoxCommand(OptionBox box) {
    return box == OptionBox::SoundCheckBox ? Command::SoundBoxToggled : Command::TipsBoxToggled;
}

Command statusLineCommand(int task) {
    return task == 1 ? Command::StatusLine1Clicked : Command::StatusLine2Clicked;
}

}  // namespace

MainWindow::MainWindow()
    : icon_(programIcon(SM_CXSMICON)),
      font_(messageFontForDpi(USER_DEFAULT_SCREEN_DPI)),
      trayToolTip_(toWide(kMainWindowCaption)) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = programIcon(SM_CXICON);
    windowClass.hIconSm = icon_;
    windowClass.hbrBackground = backgroundBrush();
    windowClass.lpszClassName = kMainWindowClass;
    RegisterClassExW(&windowClass);
    // No system caption: the skinned title bar is the non-client strip above the client.
    const DWORD style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    window_ = CreateWindowExW(WS_EX_APPWINDOW, kMainWindowClass, trayToolTip_.c_str(), style, 0, 0,
                              kClientWidth, kClientHeight + TitleBar::kHeight, nullptr, nullptr,
                              GetModuleHandleW(nullptr), this);
    titleBar_ = std::make_unique<TitleBar>(window_, icon_,
                                           [this](POINT at) { showTitleBarMenu(at); });
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    buildControls();
    layout(dpiOfWindow(window_));
    buildMenus();
    tray_ = std::make_unique<TrayIcon>(window_, kTrayMessage);
}

MainWindow::~MainWindow() {
    tray_.reset();
    if (IsWindow(window_)) DestroyWindow(window_);
    DeleteObject(font_);
}

// MainView.
void MainWindow::setStatusLine(int task, const std::string& text) {
    SetWindowTextW(control(statusLineCommand(task)), toWide(text).c_str());
}

void MainWindow::setStatusColor(int task, Rgb color) {
    statusColors_[task == 1 ? 0 : 1] = toColor(color);
    InvalidateRect(control(statusLineCommand(task)), nullptr, TRUE);
}

void MainWindow::setStartEnabled(int task, bool enabled) {
    EnableWindow(control(startCommand(taskFromNumber(task))), enabled);
}

void MainWindow::setStopEnabled(int task, bool enabled) {
    EnableWindow(control(stopCommand(taskFromNumber(task))), enabled);
}

void MainWindow::checkTaskRadio(int task) {
    checkedTask_ = task == 1 ? 1 : 2;
    SendMessageW(control(Command::ShowTask1), BM_SETCHECK,
                 checkedTask_ == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(control(Command::ShowTask2), BM_SETCHECK,
                 checkedTask_ == 2 ? BST_CHECKED : BST_UNCHECKED, 0);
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
    return IsWindowVisible(window_) && !IsIconic(window_);
}

void MainWindow::clearFocus() {
    SetFocus(window_);
}

// Single shot (killed when it fires), armed by the core after every tick: a repeating timer
// keeps its own phase and drifts across a clock step.
void MainWindow::armTaskTimer(int milliseconds) {
    SetTimer(window_, kTaskTimer, static_cast<UINT>(milliseconds), nullptr);
}

void MainWindow::startAutoRunQuestionTimer(bool on) {
    if (on)
        SetTimer(window_, kAutoRunQuestionTimer, 1000, nullptr);
    else
        KillTimer(window_, kAutoRunQuestionTimer);
}

// The tick must go on while a warning is up: the box comes once the caller has returned,
// and its own message loop keeps the timers running.
void MainWindow::showWarning(const std::string& text) {
    notices_.push_back({MessageLook{}, text});
    PostMessageW(window_, kWarningMessage, 0, 0);
}

void MainWindow::showRehearsalNotice(const std::string& text) {
    notices_.push_back({{"演习", MessageIcon::Information, colors::kGreen}, text});
    PostMessageW(window_, kWarningMessage, 0, 0);
}

void MainWindow::showPendingNotices() {
    while (!notices_.empty()) {
        const PendingNotice notice = notices_.front();
        notices_.erase(notices_.begin());
        MessageBoxWindow(window_).showMessageBox(notice.look, notice.text);
    }
}

void MainWindow::showMessageBox(const MessageLook& look, const std::string& text) {
    MessageBoxWindow(window_).showMessageBox(look, text);
}

void MainWindow::runLater(int milliseconds, std::function<void()> action) {
    const UINT_PTR timer = nextLaterTimer_++;
    later_[timer] = std::move(action);
    SetTimer(window_, timer, static_cast<UINT>(milliseconds), nullptr);
}

void MainWindow::setWindowCaption(const std::string& caption) {
    SetWindowTextW(window_, toWide(caption).c_str());
    InvalidateRect(window_, nullptr, FALSE);  // the skinned title bar draws the caption
}

void MainWindow::setTrayToolTip(const std::string& text) {
    trayToolTip_ = toWide(text);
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
    if (minimizeToTray_) {
        ShowWindow(window_, SW_HIDE);
        tray_->show(icon_, trayToolTip_);
    } else {
        ShowWindow(window_, SW_MINIMIZE);
    }
}

void MainWindow::hideTaskbarButton() {
    ShowWindow(window_, SW_HIDE);
}

void MainWindow::showMainForm() {
    ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window_);
}

void MainWindow::showFirst(int storedState) {
    if (storedState == 1) {
        ShowWindow(window_, SW_SHOWMINIMIZED);
    } else {
        showMainForm();
    }
}

bool MainWindow::isApplicationMinimized() const {
    return !IsWindowVisible(window_) || IsIconic(window_);
}

void MainWindow::bringToFront() {
    BringWindowToTop(window_);
    SetForegroundWindow(window_);
}

void MainWindow::closeMainWindow() {
    SendMessageW(window_, WM_CLOSE, 0, 0);
}

bool MainWindow::isTask1RadioChecked() const {
    return checkedTask_ == 1;
}

bool MainWindow::isOptionBoxChecked(OptionBox box) const {
    return SendMessageW(control(optionBoxCommand(box)), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void MainWindow::setOptionBox(OptionBox box, bool checked) {
    if (isOptionBoxChecked(box) == checked) return;
    toggleOptionBox(optionBoxCommand(box));
}

// A box ticks or unticks, then its command runs.
void MainWindow::toggleOptionBox(Command box) {
    const HWND button = control(box);
    const bool checked = SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
    SendMessageW(button, BM_SETCHECK, checked ? BST_UNCHECKED : BST_CHECKED, 0);
    run(box);
}

void MainWindow::storePlacement() {
    if (storePlacement_) storePlacement_();
}

// Every close request passes the close query: while shown it hides to the tray instead.
void MainWindow::close() {
    if (!closed_) {
        if (!commands_ || !commands_->mayClose()) return;
        commands_->closing();
        closed_ = true;
    }
    tray_->hide();
    DestroyWindow(window_);
    PostQuitMessage(0);
}

}  // namespace kelvaro::win32
