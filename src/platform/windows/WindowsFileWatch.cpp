/*
 * Watches one file by listing changes in its folder. watch() stops any earlier watch, opens the
 * folder for overlapped reads, makes a stop event and a read event, starts the first read and then
 * the waiting thread. That thread filters each batch of changes by the file's name and posts one
 * message to the hidden window. The window procedure clears the pending flag and calls `changed`.
 * stop() signals the thread, joins it, then closes the events and the folder, leaving the object
 * ready to watch again.
 */
#include "platform/windows/WindowsFileWatch.h"

#include "platform/windows/HiddenWindow.h"

#include <filesystem>

#include "platform/windows/WideText.h"

namespace kelvaro {

namespace {

constexpr const wchar_t* kWindowClass = L"KelvaroFileWatch";
constexpr UINT kChangedMessage = WM_APP + 1;
constexpr DWORD kWatched =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;

}  // namespace

WindowsFileWatch::WindowsFileWatch() {
    window_ = createHiddenWindow(kWindowClass, &windowProc, this);
}

WindowsFileWatch::~WindowsFileWatch() {
    stop();
    if (window_ != nullptr) DestroyWindow(window_);
}

void WindowsFileWatch::stop() {
    if (waiter_.joinable()) {
        // The stop event wakes the thread out of its wait; joining before the handles are closed
        // keeps the thread from using closed handles.
        SetEvent(stop_);
        waiter_.join();
    }
    // Each handle is reset after closing, so stop() can run any number of times, as watch() and
    // the destructor both call it.
    for (HANDLE* handle : {&stop_, &overlapped_.hEvent}) {
        if (*handle != nullptr) CloseHandle(*handle);
        *handle = nullptr;
    }
    if (folder_ != INVALID_HANDLE_VALUE) CloseHandle(folder_);
    folder_ = INVALID_HANDLE_VALUE;
}

bool WindowsFileWatch::watch(const std::string& path, std::function<void()> changed) {
    stop();
    if (window_ == nullptr) return false;
    const std::filesystem::path file(toWide(path));
    // FILE_FLAG_BACKUP_SEMANTICS is needed to open a folder, and FILE_FLAG_OVERLAPPED lets the
    // thread wait on the read and on the stop event together.
    folder_ = CreateFileW(file.parent_path().c_str(), FILE_LIST_DIRECTORY,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED,
                          nullptr);
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    overlapped_.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The first read is made here: changes from this moment on are seen.
    if (folder_ == INVALID_HANDLE_VALUE || stop_ == nullptr || overlapped_.hEvent == nullptr ||
        !readChanges()) {
        stop();
        return false;
    }
    // Set before the thread starts, because the thread reads name_ and posts for changed_.
    name_ = file.filename().wstring();
    changed_ = std::move(changed);
    waiter_ = std::thread([this] { waitForChanges(); });
    return true;
}

bool WindowsFileWatch::readChanges() {
    // Both events are manual-reset, so the read event must be cleared before each new read.
    ResetEvent(overlapped_.hEvent);
    // FALSE: only the folder itself is watched, not its subfolders.
    return ReadDirectoryChangesW(folder_, buffer_, sizeof buffer_, FALSE, kWatched, nullptr,
                                 &overlapped_, nullptr) != 0;
}

// On the waiting thread: it shares only the folder, the buffer and the events.
void WindowsFileWatch::waitForChanges() {
    for (;;) {
        const HANDLE events[] = {overlapped_.hEvent, stop_};
        // Any result but the read event, whether the stop event or a failed wait, ends the thread.
        // The pending read is cancelled and waited for, so the system no longer writes into the
        // buffer.
        if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0) {
            CancelIoEx(folder_, &overlapped_);
            DWORD ignored = 0;
            GetOverlappedResult(folder_, &overlapped_, &ignored, TRUE);
            return;
        }
        DWORD length = 0;
        // A failed read: the folder may be gone, and the file with it. An empty answer: more
        // changed than the buffer holds.
        const bool failed = !GetOverlappedResult(folder_, &overlapped_, &length, FALSE);
        const bool ours = failed || length == 0 ||
                          namesOurFile(*reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(buffer_));
        // The exchange posts only when no message is pending yet, so a burst of changes costs one
        // call of `changed`.
        if (ours && !posted_.exchange(true)) PostMessageW(window_, kChangedMessage, 0, 0);
        // After a failed read the watch ends; otherwise the next read is started before waiting
        // again.
        if (failed || !readChanges()) return;
    }
}

bool WindowsFileWatch::namesOurFile(const FILE_NOTIFY_INFORMATION& first) const {
    for (const auto* entry = &first;;) {
        // FileNameLength counts bytes, not characters.
        const std::wstring name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
        // The comparison ignores case, as Windows file names do.
        if (CompareStringOrdinal(name.c_str(), static_cast<int>(name.size()), name_.c_str(),
                                 static_cast<int>(name_.size()), TRUE) == CSTR_EQUAL)
            return true;
        if (entry->NextEntryOffset == 0) return false;
        entry = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(
            reinterpret_cast<const char*>(entry) + entry->NextEntryOffset);
    }
}

LRESULT CALLBACK WindowsFileWatch::windowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    if (message == kChangedMessage) {
        auto* self = reinterpret_cast<WindowsFileWatch*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr) {
            // The flag is cleared before the callback, so a change during the callback posts a
            // fresh message.
            self->posted_ = false;
            if (self->changed_) self->changed_();
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kelvaro
