#include "ui/win32/ModalLoop.h"

namespace kelvaro::win32 {

void runModalLoop(HWND window, HWND owner, const std::function<bool()>& finished) {
    const bool ownerWasEnabled = owner && !EnableWindow(owner, FALSE);
    MSG message;
    while (IsWindow(window) && !finished()) {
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
    RECT area{};
    if (owner && IsWindowVisible(owner)) {
        GetWindowRect(owner, &area);
    } else {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    return {(area.left + area.right - size.cx) / 2, (area.top + area.bottom - size.cy) / 2};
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
