/*
 * Tests WindowsPowerControl with an injected exit call in place of ExitWindowsEx: a failing call
 * that sets ERROR_PRIVILEGE_NOT_HELD must yield a non-empty refusal, the family text is fixed, and
 * enableShutdownPrivilege must show in the process token.
 */
#include "platform/windows/WindowsPowerControl.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace kelvaro {
namespace {

TEST(WindowsPower, ARefusedRequestIsReportedWithTheSystemsReason) {
    WindowsPowerControl power([](unsigned int) {
        SetLastError(ERROR_PRIVILEGE_NOT_HELD);
        return false;
    });
    std::string refusal;
    power.requestExit({ExitAction::PowerOff, true}, [&](const std::string& r) { refusal = r; });
    EXPECT_FALSE(refusal.empty());
}

TEST(WindowsPower, TheFamilyIsNt) {
    EXPECT_EQ(WindowsPowerControl([](unsigned int) { return false; }).osFamily(),
              "Windows NT/2000/XP");
}

bool shutdownPrivilegeEnabled() {
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    LUID shutdown{};
    LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &shutdown);
    PRIVILEGE_SET wanted{1, PRIVILEGE_SET_ALL_NECESSARY, {{shutdown, 0}}};
    BOOL enabled = FALSE;
    // With one entry and PRIVILEGE_SET_ALL_NECESSARY, enabled becomes TRUE only when the shutdown
    // privilege is enabled; it starts FALSE, so a failed call leaves it false.
    PrivilegeCheck(token, &wanted, &enabled);
    CloseHandle(token);
    return enabled != FALSE;
}

TEST(WindowsPower, EnablesTheShutdownPrivilegeOfItsOwnProcess) {
    WindowsPowerControl([](unsigned int) { return false; }).enableShutdownPrivilege();
    EXPECT_TRUE(shutdownPrivilegeEnabled());
}

}  // namespace
}  // namespace kelvaro
