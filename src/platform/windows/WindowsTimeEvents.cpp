/*
 * Turns the clock-change and resume broadcasts that a hidden window receives into TimeEvent calls
 * on the handler given to setHandler.
 */
#include "platform/windows/WindowsTimeEvents.h"

#include "platform/windows/HiddenWindow.h"

namespace kelvaro {

namespace {

constexpr const wchar_t* kWindowClass = L"KelvaroTimeEvents";

}  // namespace

WindowsTimeEvents::WindowsTimeEvents() {
    window_ = createHiddenWindow(kWindowClass, &windowProc, this, true);
}

WindowsTimeEvents::~WindowsTimeEvents() {
    if (window_ != nullptr) DestroyWindow(window_);
}

LRESULT CALLBACK WindowsTimeEvents::windowProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    // The owner stored under GWLP_USERDATA; while none is stored or no handler is set, both events
    // are still handled but told to nobody.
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
    // Every other message, other power events included, gets the default handling.
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kelvaro
