// The main window's controls and menus, at the sizes of the Linux window (96 DPI), and
// their places at the window's DPI.
#include "ui/win32/MainWindow.h"

#include "ui/win32/GreenLook.h"

namespace kelvaro::win32 {

namespace {

void appendItem(HMENU menu, WORD id, const wchar_t* caption) {
    AppendMenuW(menu, MF_STRING, id, caption);
}

}  // namespace

HWND MainWindow::addControl(const wchar_t* kind, const wchar_t* text, DWORD style, RECT at,
                                 MainCommand id) {
    const HWND control = CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, at.left,
                                         at.top, at.right, at.bottom, window_,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(idOf(id))),
                                         GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return places_.add(control, at);
}

HWND MainWindow::control(MainCommand command) const {
    return GetDlgItem(window_, idOf(command));
}

void MainWindow::buildControls() {
    struct Row {
        int top;
        const wchar_t* radio;
        MainCommand radioId, showId, setId, startId, stopId;
    };
    const Row rows[] = {
        {10, L"任务一：", MainCommand::Task1RadioClick, MainCommand::Task1LabelShowClick,
         MainCommand::Task1SetButtonClick, MainCommand::Task1StartButtonClick,
         MainCommand::Task1StopButtonClick},
        {44, L"任务二：", MainCommand::Task2RadioClick, MainCommand::Task2LabelShowClick,
         MainCommand::Task2SetButtonClick, MainCommand::Task2StartButtonClick,
         MainCommand::Task2StopButtonClick},
    };
    for (const Row& row : rows) {
        addControl(L"BUTTON", row.radio,
                   BS_AUTORADIOBUTTON | WS_TABSTOP | (row.top == 10 ? WS_GROUP : 0),
                   {10, row.top + 2, 72, 24}, row.radioId);
        addControl(L"STATIC", L"", SS_NOTIFY | SS_NOPREFIX | SS_CENTERIMAGE,
                   {90, row.top + 4, 285, 20}, row.showId);
        addControl(L"BUTTON", L"设置任务...", BS_OWNERDRAW | WS_TABSTOP | WS_GROUP,
                   {387, row.top, 84, 28}, row.setId);
        addControl(L"BUTTON", L"启动", BS_OWNERDRAW | WS_TABSTOP, {475, row.top, 62, 28},
                   row.startId);
        addControl(L"BUTTON", L"停止", BS_OWNERDRAW | WS_TABSTOP | WS_DISABLED,
                   {541, row.top, 62, 28}, row.stopId);
    }
    SendMessageW(control(MainCommand::Task1RadioClick), BM_SETCHECK, BST_CHECKED, 0);
    panel_ = std::make_unique<StatusPanel>(window_, 8, 82);
    panel_->setCaption(L"任务状态显示，当前显示  [任务一]");
    panel_->showModeBox(0);
    addControl(L"BUTTON", L"不使用声音提示功能", BS_CHECKBOX | WS_TABSTOP | WS_GROUP,
               {10, 304, 142, 24}, MainCommand::soundBoxToggled);
    addControl(L"BUTTON", L"不显示关机前的提示", BS_CHECKBOX | WS_TABSTOP,
               {154, 304, 142, 24}, MainCommand::tipsBoxToggled);
    addControl(L"BUTTON", L"系统启动时自动运行本程序", BS_CHECKBOX | WS_TABSTOP,
               {298, 304, 186, 24}, MainCommand::autoStartBoxToggled);
    addControl(L"BUTTON", L"进入高级设置...", BS_OWNERDRAW | WS_TABSTOP,
               {488, 302, 114, 28}, MainCommand::openAdvancedSettings);
}

void MainWindow::layout(UINT dpi) {
    const HFONT old = font_;
    font_ = messageFontForDpi(dpi);
    titleBar_->setDpi(dpi);
    SetWindowPos(window_, nullptr, 0, 0, scaledForDpi(kClientWidth, dpi),
                 scaledForDpi(kClientHeight, dpi) + titleBar_->height(),
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    places_.place(dpi, font_);
    panel_->layout(dpi);
    DeleteObject(old);
    RedrawWindow(window_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// The window menu carries the title bar's menu: hide, quit, about, then the power commands.
void MainWindow::buildMenus() {
    const HMENU menu = GetSystemMenu(window_, FALSE);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    appendItem(menu, idOf(MainCommand::hideToTray), L"最小化到托盘图标");
    appendItem(menu, idOf(MainCommand::quit), L"退出终止本程序");
    appendItem(menu, idOf(MainCommand::showAbout), L"关于...");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    appendItem(menu, idOf(MainCommand::powerOffNow), L"关机");
    appendItem(menu, idOf(MainCommand::restartNow), L"重启");
    appendItem(menu, idOf(MainCommand::logOffNow), L"注销");
}

// titleBarMenu_, below the control box's left end.
void MainWindow::showTitleBarMenu(POINT at) {
    const HMENU menu = CreatePopupMenu();
    appendItem(menu, idOf(MainCommand::hideToTray), L"最小化到托盘图标");
    appendItem(menu, idOf(MainCommand::quit), L"退出终止本程序");
    appendItem(menu, idOf(MainCommand::showAbout), L"关于...");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    appendItem(menu, idOf(MainCommand::powerOffNow), L"关机");
    appendItem(menu, idOf(MainCommand::restartNow), L"重启");
    appendItem(menu, idOf(MainCommand::logOffNow), L"注销");
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, at.x,
                                       at.y, 0, window_, nullptr);
    DestroyMenu(menu);
    if (chosen != 0) runCommand(static_cast<WORD>(chosen));
}

void MainWindow::showTrayMenu() {
    const HMENU menu = CreatePopupMenu();
    appendItem(menu, idOf(MainCommand::showWindow), L"显示程序");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    appendItem(menu, idOf(MainCommand::powerOffNow), L"关机");
    appendItem(menu, idOf(MainCommand::restartNow), L"重启");
    appendItem(menu, idOf(MainCommand::logOffNow), L"注销");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    appendItem(menu, idOf(MainCommand::quit), L"退出终止本程序");
    POINT at{};
    GetCursorPos(&at);
    SetForegroundWindow(window_);  // so that the menu closes when the user clicks elsewhere
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0,
                                       window_, nullptr);
    DestroyMenu(menu);
    if (chosen != 0) runCommand(static_cast<WORD>(chosen));
}

void MainWindow::runCommand(WORD id) {
    if (id < kFirstCommandId || id > idOf(MainCommand::anotherCopyStarted)) return;
    handlers_.run(static_cast<MainCommand>(id - kFirstCommandId));
}

}  // namespace kelvaro::win32
