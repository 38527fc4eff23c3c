#pragma once
// A program's end on Windows: its processes found by name in a process snapshot, then each
// handle waited on by the thread pool, whose wake-up comes back to this thread through a
// message-only window. Nothing polls while the program runs.
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/ConditionSources.h"

namespace kelvaro {

// The processes of a snapshot whose executable name is `name`, or `name` with ".exe", without
// regard to case.
std::vector<DWORD> findProcesses(const std::wstring& name);

class WindowsProgramWatch : public ProgramWatch {
public:
    WindowsProgramWatch();
    ~WindowsProgramWatch() override;
    WindowsProgramWatch(const WindowsProgramWatch&) = delete;
    WindowsProgramWatch& operator=(const WindowsProgramWatch&) = delete;

    int countRunning(const std::string& name) override;
    bool watchUntilEnded(const std::string& name, std::function<void()> ended) override;
    void stopWatching() override;

private:
    // The thread pool's callback gets one of these; it lives until its wait is undone.
    struct Waiting {
        HWND window;
        HANDLE process;
        HANDLE wait;
    };
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void CALLBACK processEnded(void* waiting, BOOLEAN timedOut);
    void oneEnded(HANDLE process);

    HWND window_ = nullptr;
    std::vector<std::unique_ptr<Waiting>> waiting_;
    std::function<void()> ended_;
};

}  // namespace kelvaro
