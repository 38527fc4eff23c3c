/*
 * Finds a program's processes by executable name in a Toolhelp snapshot and waits on each handle
 * through the thread pool. A pool callback only posts a message to the hidden window made in the
 * constructor, so oneEnded and the caller's ended callback run in that window's message loop.
 * Entries leave waiting_ as their processes end, and the last one to end fires ended once.
 */
#include "platform/windows/WindowsProgramWatch.h"

#include "platform/windows/HiddenWindow.h"

#include <tlhelp32.h>

#include <algorithm>

#include "platform/windows/WideText.h"

namespace kelvaro {
namespace {

constexpr const wchar_t* kWindowClass = L"KelvaroProgramWatch";
// wParam: the process handle that ended.
constexpr UINT kProcessEnded = WM_APP + 1;

}  // namespace

std::vector<DWORD> findProcesses(const std::wstring& name) {
    std::vector<DWORD> found;
    if (name.empty()) return found;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    // "ffmpeg" as a user types it is the process list's "ffmpeg.exe".
    const std::wstring withExe = name + L".exe";
    const auto named = [](const wchar_t* file, const std::wstring& wanted) {
        // Ordinal, case-ignoring compare over whole null-terminated strings (the -1 lengths):
        // "ffmpeg" matches "FFMPEG.EXE" through withExe, and a name typed with ".exe" matches
        // directly.
        return CompareStringOrdinal(file, -1, wanted.c_str(), -1, TRUE) == CSTR_EQUAL;
    };
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (named(entry.szExeFile, name) || named(entry.szExeFile, withExe))
            found.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return found;
}

WindowsProgramWatch::WindowsProgramWatch() {
    window_ = createHiddenWindow(kWindowClass, &windowProc, this);
}

WindowsProgramWatch::~WindowsProgramWatch() {
    // Waits are undone before the window goes, so no pool callback posts to a destroyed window.
    stopWatching();
    if (window_ != nullptr) DestroyWindow(window_);
}

int WindowsProgramWatch::countRunning(const std::string& name) {
    return static_cast<int>(findProcesses(toWide(name)).size());
}

// A process that cannot be opened (another user's, with too few rights) cannot be waited
// on: the caller then samples instead.
bool WindowsProgramWatch::watchUntilEnded(const std::string& name, std::function<void()> ended) {
    stopWatching();
    if (window_ == nullptr) return false;
    ended_ = std::move(ended);
    // Every match must be opened and waited on; one failure undoes all waits made so far and
    // returns false.
    for (DWORD pid : findProcesses(toWide(name))) {
        auto waiting = std::make_unique<Waiting>(Waiting{window_, OpenProcess(SYNCHRONIZE, FALSE, pid), nullptr});
        if (waiting->process == nullptr ||
            !RegisterWaitForSingleObject(&waiting->wait, waiting->process, &processEnded,
                                         waiting.get(), INFINITE, WT_EXECUTEONLYONCE)) {
            if (waiting->process != nullptr) CloseHandle(waiting->process);
            stopWatching();
            return false;
        }
        waiting_.push_back(std::move(waiting));
    }
    // With no process running, a null-handle message still reaches oneEnded, which then calls
    // ended from the message loop rather than inside this call.
    if (waiting_.empty()) PostMessageW(window_, kProcessEnded, 0, 0);
    return true;
}

// On a thread of the pool: only a message goes back to the window's thread.
void CALLBACK WindowsProgramWatch::processEnded(void* context, BOOLEAN) {
    const auto* waiting = static_cast<const Waiting*>(context);
    PostMessageW(waiting->window, kProcessEnded, reinterpret_cast<WPARAM>(waiting->process), 0);
}

LRESULT CALLBACK WindowsProgramWatch::windowProc(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
    if (message == kProcessEnded) {
        auto* self =
            reinterpret_cast<WindowsProgramWatch*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr) self->oneEnded(reinterpret_cast<HANDLE>(wParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void WindowsProgramWatch::oneEnded(HANDLE process) {
    const auto it = std::find_if(waiting_.begin(), waiting_.end(),
                                 [&](const auto& each) { return each->process == process; });
    if (it != waiting_.end()) {
        // INVALID_HANDLE_VALUE makes the unregister wait for a callback still running, so the
        // entry is freed only once the pool is done with it.
        UnregisterWaitEx((*it)->wait, INVALID_HANDLE_VALUE);
        CloseHandle((*it)->process);
        waiting_.erase(it);
    } else if (process != nullptr) {
        return;  // a message from a watch stopped since
    }
    if (!waiting_.empty() || !ended_) return;
    // Moved out and cleared first, since a moved-from std::function is left unspecified and ended
    // may start a new watch that sets ended_ again.
    auto ended = std::move(ended_);
    ended_ = nullptr;
    ended();
}

void WindowsProgramWatch::stopWatching() {
    for (const auto& each : waiting_) {
        UnregisterWaitEx(each->wait, INVALID_HANDLE_VALUE);  // waits for a running callback
        CloseHandle(each->process);
    }
    waiting_.clear();
    ended_ = nullptr;
}

}  // namespace kelvaro
