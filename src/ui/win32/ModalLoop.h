#pragma once
// A window shown modally over its owner: the owner is disabled while the window's own message
// loop runs, and the window's keys (Tab, Enter, Escape, arrows) work as in a dialog.
#include <windows.h>

#include <functional>

#include "ui/win32/MessageBoxWindow.h"

namespace kelvaro::win32 {

// Returns once `finished` says so or the window is gone. A quit message ends the loop and is
// posted again for the outer loop.
void runModalLoop(HWND window, HWND owner, const std::function<bool()>& finished);

// The top-left corner that centres a window of `size` on `owner` (on the work area when the
// owner is not shown), inside the work area of the owner's monitor.
POINT centredOver(HWND owner, SIZE size);

// Centres `window` on `owner`, shows it and runs it modally until it is hidden.
void showModalUntilHidden(HWND window, HWND owner);

// The message box over a window that is made after the logic holding this view: modal over
// that window, so that it cannot be used while the box is open.
class OwnedMessageView : public MessageView {
public:
    HWND owner = nullptr;
    void showMessageBox(const MessageLook& look, const std::string& text) override {
        MessageBoxWindow(owner).showMessageBox(look, text);
    }
};

}  // namespace kelvaro::win32
