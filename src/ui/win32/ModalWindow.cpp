/*
 * Centres a window on its owner or on the work area, and runs it modally until it is hidden or
 * destroyed, with the owner disabled meanwhile.
 */
#include "ui/win32/ModalWindow.h"

namespace kelvaro {

void centreOn(HWND window, HWND owner) {
    RECT area{};
    if (owner && IsWindowVisible(owner) && !IsIconic(owner)) {
        GetWindowRect(owner, &area);
    } else {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    RECT own{};
    GetWindowRect(window, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    // The edges are averaged: an owner spanning 100..500 and a window 200 wide give left (100 +
    // 500 - 200) / 2 = 200; nothing keeps the result on a monitor.
    SetWindowPos(window, nullptr, (area.left + area.right - width) / 2,
                 (area.top + area.bottom - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void runModal(HWND window, HWND owner) {
    const bool ownerWasEnabled = owner && !EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    MSG message;
    while (IsWindow(window) && IsWindowVisible(window)) {
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(message.wParam));  // for the outer loop
            // Hiding the window matches the loop's end test, so callers see it as closed.
            ShowWindow(window, SW_HIDE);
            break;
        }
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // The owner is enabled before the window goes, so that the activation returns to it.
    if (ownerWasEnabled) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
}

}  // namespace kelvaro
