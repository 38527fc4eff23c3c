// The main window's messages: controls, menus, tray, timers, the wake-up from a second
// start, close and the session's end.
#include "ui/win32/MainWindow.h"

#include "ui/win32/GreenLook.h"

namespace kelvaro::win32 {

namespace {

const COLORREF kBackground = RGB(0xe8, 0xf4, 0xe2);

}  // namespace

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return self->handle(message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (tray_ && tray_->handleTaskbarCreated(message)) return 0;
    if (LRESULT result = 0; titleBar_ && titleBar_->handle(message, wParam, lParam, result))
        return result;
    switch (message) {
        case kWakeUpMessage:
            handlers_.run(MainCommand::anotherCopyStarted);
            return 0;
        case kWarningMessage:
            showPendingWarnings();
            return 0;
        case kTrayMessage:
            if (lParam == WM_LBUTTONUP) handlers_.run(MainCommand::showWindow);
            if (lParam == WM_RBUTTONUP) showTrayMenu();
            return 0;
        case WM_TIMER:
            onTimer(wParam);
            return 0;
        case WM_COMMAND:
            onCommand(wParam, reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_SYSCOMMAND:
            if (onSysCommand(wParam)) return 0;
            break;
        case WM_LBUTTONDOWN:
            handlers_.run(MainCommand::backgroundClicked);
            return 0;
        case WM_DRAWITEM:
            drawGreenButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return onColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_DPICHANGED: {
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            layout(HIWORD(wParam));
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_CLOSE:
            close();
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            if (wParam) handlers_.endSession();
            return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void MainWindow::onTimer(WPARAM timer) {
    if (timer == kTaskTimer) {
        armTaskTimer();  // before the tick: a message box shown by the tick must not stop it
        handlers_.run(MainCommand::tick);
    }
    if (timer == kSleepTimer) handlers_.run(MainCommand::autoRunQuestionDue);
}

void MainWindow::onCommand(WPARAM wParam, HWND from) {
    const WORD id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED) return;  // STN_CLICKED is the same code
    // A click sent to a disabled button (BM_CLICK) still arrives here under Wine.
    if (from != nullptr && !IsWindowEnabled(from)) return;
    if (id == idOf(MainCommand::Task1RadioClick) || id == idOf(MainCommand::Task2RadioClick)) {
        const int task = id == idOf(MainCommand::Task1RadioClick) ? 1 : 2;
        if (task == checkedTask_) return;  // the switch's handler runs on a change only
        checkTaskRadio(task);
    }
    if (id == idOf(MainCommand::soundBoxToggled) || id == idOf(MainCommand::tipsBoxToggled) ||
        id == idOf(MainCommand::autoStartBoxToggled)) {
        toggleOptionBox(static_cast<MainCommand>(id - kFirstCommandId));
        return;
    }
    runCommand(id);
}

// The window menu carries the program's commands; false leaves the rest to the system.
bool MainWindow::onSysCommand(WPARAM command) {
    if ((command & 0xFFF0) == SC_MINIMIZE && minimizeToTray_) {
        minimizeApplication();
        return true;
    }
    if (command >= kFirstCommandId && command <= idOf(MainCommand::anotherCopyStarted)) {
        runCommand(static_cast<WORD>(command));
        return true;
    }
    return false;
}

LRESULT MainWindow::onColor(HDC dc, HWND child) {
    SetBkColor(dc, kBackground);
    if (child == control(MainCommand::Task1LabelShowClick)) SetTextColor(dc, statusColors_[0]);
    if (child == control(MainCommand::Task2LabelShowClick)) SetTextColor(dc, statusColors_[1]);
    static const HBRUSH background = CreateSolidBrush(kBackground);
    return reinterpret_cast<LRESULT>(background);
}

}  // namespace kelvaro::win32
