#include "platform/windows/Win32HotKeys.h"

namespace kelvaro {

namespace {

constexpr const wchar_t* kWindowClass = L"KelvaroHotKeys";

void registerWindowClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);  // fails harmlessly when already registered
}

}  // namespace

Win32HotKeys::Win32HotKeys() {
    registerWindowClass();
    window_ = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (window_ == nullptr) return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProc));
}

Win32HotKeys::~Win32HotKeys() {
    if (window_ != nullptr) DestroyWindow(window_);  // releases its hot keys too
}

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
        auto* self = reinterpret_cast<Win32HotKeys*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && self->handler_) self->handler_(static_cast<int>(wParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kelvaro
