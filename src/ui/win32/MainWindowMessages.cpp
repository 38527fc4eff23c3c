// The main window's messages: controls, menus, tray, timers, the wake-up from a second
// start, close and the session's end.
#include "ui/win32/MainWindow.h"

#include "ui/win32/GreenLook.h"

namespace kelvaro::win32 {

// The tray icon and the title bar see each message first; a message the title bar takes returns
// its own result, and whatever breaks out of the switch below reaches Window's default handling.
LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (tray_ && tray_->handleTaskbarCreated(message)) return 0;
    if (LRESULT result = 0; titleBar_ && titleBar_->handle(message, wParam, lParam, result))
        return result;
    switch (message) {
        case kWakeUpMessage:
            run(Command::AnotherCopyStarted);
            return 0;
        case kWarningMessage:
            showPendingNotices();
            return 0;
        // The tray icon's mouse event comes in lParam: a left release shows the window, a right
        // release opens the tray menu, and any other event is dropped.
        case kTrayMessage:
            if (lParam == WM_LBUTTONUP) run(Command::ShowWindow);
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
            run(Command::BackgroundClicked);
            return 0;
        case WM_DRAWITEM:
            drawGreenButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return onColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_SHOWWINDOW:
            if (wParam) run(Command::WindowShown);  // the hidden ticks drew nothing
            break;
        case WM_SIZE:
            if (wParam == SIZE_RESTORED && IsWindowVisible(window())) run(Command::WindowRestored);
            break;
        case WM_CLOSE:
            close();
            return 0;
        // Returning TRUE lets the session end; the program's closing work waits for WM_ENDSESSION,
        // whose wParam is nonzero only when the session really ends.
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            if (wParam && endSession_) endSession_();
            return 0;
    }
    return Window::handle(message, wParam, lParam);
}

void MainWindow::onTimer(WPARAM timer) {
    // The task timer is killed before the tick, so it fires once per arming and each further tick
    // needs a new armTaskTimer.
    if (timer == kTaskTimer) {
        KillTimer(window(), kTaskTimer);
        run(Command::Tick);
    }
    if (timer == kAutoRunQuestionTimer) run(Command::AutoRunQuestionDue);
    // A runLater action is moved out and its entry erased before it runs, so the action can itself
    // call runLater without disturbing the entry in use.
    if (const auto later = later_.find(timer); later != later_.end()) {
        KillTimer(window(), timer);
        const std::function<void()> action = std::move(later->second);
        later_.erase(later);
        action();
    }
}

void MainWindow::onCommand(WPARAM wParam, HWND from) {
    // Menu choices carry 0 in the high word, the same value as BN_CLICKED, so window-menu and
    // tray-menu commands pass this check along with clicks.
    const WORD id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED) return;  // STN_CLICKED is the same code
    // A click sent to a disabled button (BM_CLICK) still arrives here under Wine.
    if (from != nullptr && !IsWindowEnabled(from)) return;
    // A radio click changes the checked task and then falls through to runCommand; a click on the
    // radio already checked does nothing.
    if (id == idOf(Command::ShowTask1) || id == idOf(Command::ShowTask2)) {
        const int task = id == idOf(Command::ShowTask1) ? 1 : 2;
        if (task == checkedTask_) return;  // the switch's command runs on a change only
        checkTaskRadio(task);
    }
    if (id == idOf(Command::SoundBoxToggled) || id == idOf(Command::TipsBoxToggled) ||
        id == idOf(Command::AutoStartBoxToggled)) {
        toggleOptionBox(static_cast<Command>(id - kFirstCommandId));
        return;
    }
    runCommand(id);
}

// The window menu carries the program's commands; false leaves the rest to the system.
bool MainWindow::onSysCommand(WPARAM command) {
    // The system uses the low four bits of a system command, hence the mask; with minimise-to-tray
    // on, the program's own minimising replaces the default.
    if ((command & 0xFFF0) == SC_MINIMIZE && minimizeToTray_) {
        minimizeApplication();
        return true;
    }
    // The program's window-menu items have identifiers from 100 up, below the system's SC_ values,
    // so the item for command 3 arrives here as 103.
    if (command >= kFirstCommandId && command < kFirstCommandId + kCommandCount) {
        runCommand(static_cast<WORD>(command));
        return true;
    }
    return false;
}

// Only the two status lines get a text colour, each its own task's; every other label or button
// takes just the background from onBackground.
LRESULT MainWindow::onColor(HDC dc, HWND child) {
    if (child == control(Command::StatusLine1Clicked)) SetTextColor(dc, statusColors_[0]);
    if (child == control(Command::StatusLine2Clicked)) SetTextColor(dc, statusColors_[1]);
    return onBackground(dc);
}

}  // namespace kelvaro::win32
