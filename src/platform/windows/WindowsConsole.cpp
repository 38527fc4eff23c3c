#include "platform/windows/WindowsConsole.h"

#include "platform/windows/WideText.h"

namespace kelvaro {

namespace {

bool usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

// The handle given at the start; else the starting program's console, once attached to it.
HANDLE WindowsConsole::handleFor(DWORD stream) {
    HANDLE handle = GetStdHandle(stream);
    if (usable(handle)) return handle;
    if (!attachTried_) {
        attachTried_ = true;
        AttachConsole(ATTACH_PARENT_PROCESS);
    }
    handle = GetStdHandle(stream);
    if (usable(handle)) return handle;
    // Attached, the standard handles may still be unset: the console's own output is there.
    handle = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
    if (usable(handle)) SetStdHandle(stream, handle);
    return handle;
}

void WindowsConsole::write(DWORD stream, const std::string& text) {
    if (text.empty()) return;
    const HANDLE handle = handleFor(stream);
    if (!usable(handle)) return;  // started with no console and no file: nowhere to print
    DWORD written = 0;
    if (isConsole(handle)) {
        const std::wstring wide = toWide(text);
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
}

}  // namespace kelvaro
