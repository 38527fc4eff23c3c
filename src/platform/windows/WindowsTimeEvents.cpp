#include "platform/windows/WindowsTimeEvents.h"

namespace kelvaro {

namespace {

constexpr const wchar_t* kWindowClass = L"KelvaroTimeEvents";

void registerWindowClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);  // fails harmlessly when already registered
}

}  // namespace

WindowsTimeEvents::WindowsTimeEvents() {
    registerWindowClass();
    // Never shown: a top-level window without a taskbar button.
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window_ == nullptr) return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProc));
}

WindowsTimeEvents::~WindowsTimeEvents() {
    if (window_ != nullptr) DestroyWindow(window_);
}

LRESULT CALLBACK WindowsTimeEvents::windowProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    auto* self = reinterpret_cast<WindowsTimeEvents*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const auto tell = [self](TimeEvent event) {
        if (self != nullptr && self->handler_) self->handler_(event);
    };
    if (message == WM_TIMECHANGE) {
        tell(TimeEvent::ClockSet);
        return 0;
    }
    // Sent after every resume, whether or not a user is there.
    if (message == WM_POWERBROADCAST && wParam == PBT_APMRESUMEAUTOMATIC) {
        tell(TimeEvent::Resumed);
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kelvaro
