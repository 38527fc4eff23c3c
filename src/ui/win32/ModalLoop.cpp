/*
 * Runs a window modally over its owner and places it. runModalLoop disables the owner, pumps the
 * thread's messages through dialog-key handling until the caller's test or the window's
 * destruction ends it, then re-enables and activates the owner. centredOver computes a top-left
 * corner kept to a monitor's work area, and showModalUntilHidden combines both, with hiding as the
 * end test.
 */
#include "ui/win32/ModalLoop.h"

#include "ui/win32/MonitorWorkArea.h"

namespace kelvaro::win32 {

void runModalLoop(HWND window, HWND owner, const std::function<bool()>& finished) {
    // EnableWindow returns nonzero when the owner was already disabled, so the owner is re-enabled
    // afterwards only if this call disabled it.
    const bool ownerWasEnabled = owner && !EnableWindow(owner, FALSE);
    MSG message;
    while (IsWindow(window) && !finished()) {
        // Zero is WM_QUIT and minus one an error; either ends the loop.
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    if (ownerWasEnabled) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
}

POINT centredOver(HWND owner, SIZE size) {
    RECT over{};
    const bool ownerShown = owner && IsWindowVisible(owner) && !IsIconic(owner);
    if (ownerShown) {
        GetWindowRect(owner, &over);
    } else {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &over, 0);
    }
    const ScreenRect placed = centredOn(toScreenRect(over), {size.cx, size.cy},
                                        monitorWorkArea(over));
    return {placed.left, placed.top};
}

void showModalUntilHidden(HWND window, HWND owner) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const POINT at = centredOver(owner, {frame.right - frame.left, frame.bottom - frame.top});
    SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    runModalLoop(window, owner, [window] { return !IsWindowVisible(window); });
}

}  // namespace kelvaro::win32
