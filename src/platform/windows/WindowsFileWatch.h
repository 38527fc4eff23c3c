#pragma once
// A file watched through ReadDirectoryChangesW on its folder, waited for on a thread of its
// own; the change is handed to the window thread as a posted message, so that `changed`
// runs from the message loop (modal loops included). A replace by rename and a removal are
// seen as well as a write; other files in the folder are not.
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "platform/FileWatch.h"

namespace kelvaro {

class WindowsFileWatch : public FileWatch {
public:
    WindowsFileWatch();
    ~WindowsFileWatch() override;
    WindowsFileWatch(const WindowsFileWatch&) = delete;
    WindowsFileWatch& operator=(const WindowsFileWatch&) = delete;

    bool watch(const std::string& path, std::function<void()> changed) override;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool readChanges();
    void waitForChanges();
    bool namesOurFile(const FILE_NOTIFY_INFORMATION& first) const;
    void stop();

    HWND window_ = nullptr;
    HANDLE folder_ = INVALID_HANDLE_VALUE;
    HANDLE stop_ = nullptr;
    OVERLAPPED overlapped_{};
    alignas(DWORD) char buffer_[16 * 1024];
    std::wstring name_;
    std::function<void()> changed_;
    std::atomic<bool> posted_{false};  // one message stands for every change before it runs
    std::thread waiter_;
};

}  // namespace kelvaro
