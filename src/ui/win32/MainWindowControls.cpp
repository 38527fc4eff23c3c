// The main window's controls and menus from the core's tables, at 96 DPI, and their places
// at the window's DPI.
#include "ui/win32/MainWindow.h"

#include <commctrl.h>

#include "platform/windows/WideText.h"
#include "ui/win32/Controls.h"
#include "ui/win32/GreenLook.h"
#include "ui/win32/Texts.h"

namespace kelvaro::win32 {

namespace {

DWORD styleOf(const MainWindowControl& control) {
    DWORD style = control.startsGroup ? WS_GROUP : 0;
    if (!control.enabledAtStart) style |= WS_DISABLED;
    switch (control.kind) {
        case ControlKind::Radio: return style | BS_AUTORADIOBUTTON | WS_TABSTOP;
        case ControlKind::StatusLine: return style | SS_NOTIFY | SS_NOPREFIX | SS_CENTERIMAGE;
        case ControlKind::Button: return style | BS_OWNERDRAW | WS_TABSTOP;
        case ControlKind::CheckBox: return style | BS_CHECKBOX | WS_TABSTOP;
    }
    return style;
}

}  // namespace

HWND MainWindow::addControl(const MainWindowControl& control) {
    const wchar_t* kind = control.kind == ControlKind::StatusLine ? L"STATIC" : L"BUTTON";
    return Window::addControl(kind, wtr(control.caption), WS_VISIBLE | styleOf(control),
                              {control.at.left, control.at.top, control.at.width, control.at.height},
                              idOf(control.command));
}

HWND MainWindow::control(Command command) const {
    return GetDlgItem(window(), idOf(command));
}

void MainWindow::buildControls() {
    for (const MainWindowControl& control : MainWindowControls()) addControl(control);
    statusTips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                  WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, window(), nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    SendMessageW(statusTips_, TTM_SETMAXTIPWIDTH, 0, 400);
    setChecked(control(Command::ShowTask1), true);
    panel_ = std::make_unique<StatusPanel>(window(), kStatusPanelPlace.left, kStatusPanelPlace.top);
    panel_->setCaption(wtr("任务状态显示，当前显示  [任务一]"));
    panel_->showModeBox(0);
}

// The title bar, the window and the panel at another DPI; the controls have their places.
void MainWindow::laidOut(UINT dpi) {
    titleBar_->setDpi(dpi);
    fitClient({kClientWidth, kClientHeight}, titleBar_->height());
    panel_->layout(dpi);
    for (int task : {1, 2}) showStatusLine(task);
    RedrawWindow(window(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

namespace {

void appendItems(HMENU menu, std::span<const MenuItem> items, WORD firstId) {
    for (const MenuItem& item : items) {
        if (!item.caption) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        AppendMenuW(menu, MF_STRING, firstId + static_cast<int>(item.command),
                    wtr(item.caption));
    }
}

}  // namespace

// The window menu carries the title bar's menu: hide, quit, about, then the power commands.
void MainWindow::buildMenus() {
    const HMENU menu = GetSystemMenu(window(), FALSE);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    appendItems(menu, WindowMenu(), kFirstCommandId);
}

WORD MainWindow::showMenu(std::span<const MenuItem> items, POINT at, UINT flags) {
    const HMENU menu = CreatePopupMenu();
    appendItems(menu, items, kFirstCommandId);
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | flags, at.x, at.y, 0, window(), nullptr);
    DestroyMenu(menu);
    return static_cast<WORD>(chosen);
}

// Below the control box's left end.
void MainWindow::showTitleBarMenu(POINT at) {
    if (const WORD chosen = showMenu(WindowMenu(), at, TPM_LEFTALIGN | TPM_TOPALIGN))
        runCommand(chosen);
}

// The chosen command runs from the message loop once the menu has fully gone, as a click
// on the icon does: shown from inside the menu's ending, the window would not be activated.
void MainWindow::showTrayMenu() {
    POINT at{};
    GetCursorPos(&at);
    SetForegroundWindow(window());  // so that the menu closes when the user clicks elsewhere
    const WORD chosen = showMenu(TrayMenu(), at, TPM_RIGHTBUTTON);
    PostMessageW(window(), WM_NULL, 0, 0);  // the menu then closes reliably on the next click
    if (chosen != 0) PostMessageW(window(), WM_COMMAND, chosen, 0);
}

void MainWindow::runCommand(WORD id) {
    if (id < kFirstCommandId || id >= kFirstCommandId + kCommandCount) return;
    run(static_cast<Command>(id - kFirstCommandId));
}

void MainWindow::run(Command command) {
    if (commands_) commands_->run(command);
}

}  // namespace kelvaro::win32
