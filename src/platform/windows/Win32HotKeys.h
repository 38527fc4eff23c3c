#pragma once
// Global hot keys by RegisterHotKey, delivered to a message-only window of this thread.
#include <windows.h>

#include "platform/HotKeys.h"

namespace kelvaro {

class Win32HotKeys : public HotKeys {
public:
    Win32HotKeys();
    ~Win32HotKeys() override;
    Win32HotKeys(const Win32HotKeys&) = delete;
    Win32HotKeys& operator=(const Win32HotKeys&) = delete;

    HotKeyResult registerHotKey(int id, int modifiers, int virtualKey) override;
    void unregisterHotKey(int id) override;
    void setHandler(std::function<void(int id)> handler) override { handler_ = std::move(handler); }
    // Windows hands every registered combination to its owner, Ctrl+Alt+F1 to F12 included.
    bool keptByDisplay(int, int) const override { return false; }

    HWND window() const { return window_; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::function<void(int id)> handler_;
};

}  // namespace kelvaro
