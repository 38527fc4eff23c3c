/*
 * Turns an exit request into ExitWindowsEx flags and hands it to a replaceable call, then reports
 * the outcome through the `done` callback. The shutdown privilege is enabled on the process's own
 * token, and osFamily names the platform from GetVersionExW.
 */
#include "platform/windows/WindowsPowerControl.h"

#include <windows.h>

#include "platform/windows/WideText.h"

namespace kelvaro {

unsigned int exitWindowsFlags(const ExitRequest& request) {
    // Log off is the default, which holds for any action the switch does not name.
    unsigned int flags = EWX_LOGOFF;
    switch (request.action) {
        case ExitAction::LogOff:
            flags = EWX_LOGOFF;
            break;
        case ExitAction::Halt:
            flags = EWX_SHUTDOWN;
            break;
        case ExitAction::Reboot:
            flags = EWX_REBOOT;
            break;
        case ExitAction::PowerOff:
            flags = EWX_POWEROFF;
            break;
    }
    return request.force ? flags | EWX_FORCE : flags;
}

WindowsPowerControl::WindowsPowerControl()
    : exit_([](unsigned int flags) { return ExitWindowsEx(flags, 0) != 0; }) {}

void WindowsPowerControl::requestExit(const ExitRequest& request, Outcome done) {
    if (exit_(exitWindowsFlags(request))) {
        // An empty message means success; on failure the system's message for the last error is
        // passed on.
        done({});
    } else {
        done(systemErrorText(GetLastError()));
    }
}

std::string WindowsPowerControl::osFamily() const {
    // GetVersionEx is deprecated and lies about the version, but not about the platform.
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const bool known = GetVersionExW(&version) != 0;
#pragma GCC diagnostic pop
    if (!known) return {};
    // GetVersionExW still tells the NT platform from the older one, which is all this needs.
    if (version.dwPlatformId == VER_PLATFORM_WIN32_NT) return "Windows NT/2000/XP";
    if (version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) return "Windows 95/98/98se/ME";
    return {};
}

void WindowsPowerControl::enableShutdownPrivilege() {
    HANDLE token = nullptr;
    // Any failure here is silent; a later exit request then reports the system's refusal.
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
        return;
    }
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid)) {
        // Only this one privilege is changed; the other privileges of the token are left as they
        // are.
        AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    }
    CloseHandle(token);
}

}  // namespace kelvaro
