#pragma once
// The wall clock set and the machine awake again, on Windows: WM_TIMECHANGE and
// WM_POWERBROADCAST with PBT_APMRESUMEAUTOMATIC, which the system sends to every top-level
// window; a hidden one of our own receives them (a message-only window gets no broadcast).
#include <windows.h>

#include <functional>

#include "platform/TimeEvents.h"

namespace kelvaro {

class WindowsTimeEvents : public TimeEvents {
public:
    WindowsTimeEvents();
    ~WindowsTimeEvents() override;
    WindowsTimeEvents(const WindowsTimeEvents&) = delete;
    WindowsTimeEvents& operator=(const WindowsTimeEvents&) = delete;

    void setHandler(std::function<void(TimeEvent)> handler) override { handler_ = std::move(handler); }
    HWND window() const { return window_; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::function<void(TimeEvent)> handler_;
};

}  // namespace kelvaro
