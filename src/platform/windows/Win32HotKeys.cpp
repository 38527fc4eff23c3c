/*
 * Registers system-wide hot keys against a hidden window made in the constructor and turns each
 * WM_HOTKEY it receives into a call of the handler with the hot key's id. Registering an id drops
 * any earlier combination under that id first. Destroying the window ends every registration at
 * once.
 */
#include "platform/windows/Win32HotKeys.h"

#include "platform/windows/HiddenWindow.h"

namespace kelvaro {

namespace {

constexpr const wchar_t* kWindowClass = L"KelvaroHotKeys";

}  // namespace

Win32HotKeys::Win32HotKeys() {
    window_ = createHiddenWindow(kWindowClass, &windowProc, this);
}

Win32HotKeys::~Win32HotKeys() {
    if (window_ != nullptr) DestroyWindow(window_);  // releases its hot keys too
}

// Unregistering first makes a second call with the same id replace the old combination; a virtual
// key of 0 then just clears it. A failed registration reads as Taken only when the system reports
// the combination as already held, and as NoSuchKey otherwise.
HotKeyResult Win32HotKeys::registerHotKey(int id, int modifiers, int virtualKey) {
    if (window_ == nullptr) return HotKeyResult::Unavailable;
    UnregisterHotKey(window_, id);
    if (virtualKey == 0) return HotKeyResult::NoSuchKey;
    if (RegisterHotKey(window_, id, static_cast<UINT>(modifiers), static_cast<UINT>(virtualKey))) {
        return HotKeyResult::Registered;
    }
    return GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED ? HotKeyResult::Taken
                                                             : HotKeyResult::NoSuchKey;
}

void Win32HotKeys::unregisterHotKey(int id) {
    if (window_ != nullptr) UnregisterHotKey(window_, id);
}

LRESULT CALLBACK Win32HotKeys::windowProc(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
    if (message == WM_HOTKEY) {
        // The object is read back from the window's user data; while that is still null, hot keys
        // are dropped.
        auto* self = reinterpret_cast<Win32HotKeys*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && self->handler_) self->handler_(static_cast<int>(wParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kelvaro
