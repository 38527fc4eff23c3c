#pragma once
// One running copy per user session: a second start finds the first by its main window's
// class name and posts it the wake-up message. A named mutex is held from that check until
// the caller's own main window exists, so two starts at once cannot both go on.
#include <windows.h>

#include <string>

namespace kelvaro {

inline constexpr UINT kInstanceMessage = 7558;

class WindowsSingleInstance {
public:
    // Waits for the mutex: another start may be between its check and its window.
    explicit WindowsSingleInstance(const std::wstring& windowClass);
    ~WindowsSingleInstance();
    WindowsSingleInstance(const WindowsSingleInstance&) = delete;
    WindowsSingleInstance& operator=(const WindowsSingleInstance&) = delete;

    // True when a running copy was found and told; this start should then end.
    bool signalRunningInstance() const;
    // Once the own main window (of that class) exists, later starts find it.
    void release();

private:
    std::wstring windowClass_;
    HANDLE mutex_ = nullptr;
    bool owned_ = false;
};

}  // namespace kelvaro
