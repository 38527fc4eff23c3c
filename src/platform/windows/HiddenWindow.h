#pragma once
// A window the program never shows, made only to receive messages: its class registered on
// first use, `owner` in its user data and `procedure` as its window procedure.
#include <windows.h>

namespace kelvaro {

// A message-only window, or with `topLevel` a top-level one without a taskbar button (the
// only kind broadcasts such as WM_TIMECHANGE reach). nullptr when it cannot be made.
inline HWND createHiddenWindow(const wchar_t* className, WNDPROC procedure, void* owner,
                               bool topLevel = false) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);  // fails harmlessly when already registered
    const HWND window =
        topLevel ? CreateWindowExW(WS_EX_TOOLWINDOW, className, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                   nullptr, GetModuleHandleW(nullptr), nullptr)
                 : CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) return nullptr;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    return window;
}

}  // namespace kelvaro
