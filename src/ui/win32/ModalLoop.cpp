#include "ui/win32/ModalLoop.h"

namespace kelvaro {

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

}  // namespace kelvaro
