/*
 * Checks that TrayIcon sends the expected notification commands to a window registered under the
 * taskbar's class name, which records each command and can be made to report failure. The fixture
 * creates that taskbar window and an owner window for every test and resets the recorded state in
 * its constructor. The tests cover repeated show and hide, removal on destruction, and re-adding
 * the icon after a TaskbarCreated broadcast.
 */
#include "ui/win32/TrayIcon.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <vector>

namespace kelvaro::win32 {
namespace {

// A stand-in for the taskbar: the notification calls reach the window of class
// Shell_TrayWnd as WM_COPYDATA, with the NIM_ command in dwData.
std::vector<ULONG_PTR> trayCommands;
// When true, every recorded WM_COPYDATA returns FALSE, so the notification call reports failure.
bool trayRefuses = false;

LRESULT CALLBACK trayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        trayCommands.push_back(reinterpret_cast<const COPYDATASTRUCT*>(lParam)->dwData);
        return trayRefuses ? FALSE : TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND makeWindow(const wchar_t* className, WNDPROC proc) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    // A repeat registration of the same class fails, but that is ignored because the class stays
    // usable for CreateWindowExW.
    RegisterClassExW(&windowClass);
    return CreateWindowExW(0, className, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

class TrayIconTest : public testing::Test {
protected:
    HWND tray = makeWindow(L"Shell_TrayWnd", trayProc);
    HWND owner = makeWindow(L"Kelvaro tray owner", DefWindowProcW);
    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");

    // The globals outlive each test, so they must be cleared here.
    TrayIconTest() {
        trayCommands.clear();
        trayRefuses = false;
    }
    // Each test's TrayIcon is destroyed before this runs, so its closing NIM_DELETE still reaches
    // the tray window.
    ~TrayIconTest() override {
        DestroyWindow(owner);
        DestroyWindow(tray);
    }
};

TEST_F(TrayIconTest, AddedOnceThenChangedThenRemoved) {
    {
        TrayIcon trayIcon(owner, WM_APP + 1);
        ASSERT_TRUE(trayIcon.show(icon, L"Kelvaro Ver2.0"));
        // Showing while already shown must send NIM_MODIFY, not a second NIM_ADD.
        EXPECT_TRUE(trayIcon.show(icon, L"任务1：关机"));
        trayIcon.hide();
        // A second hide must send nothing, since only one NIM_DELETE follows the NIM_MODIFY.
        trayIcon.hide();
        EXPECT_FALSE(trayIcon.isShown());
        ASSERT_TRUE(trayIcon.show(icon, L"Kelvaro Ver2.0"));
    }
    EXPECT_EQ(trayCommands,
              (std::vector<ULONG_PTR>{NIM_ADD, NIM_MODIFY, NIM_DELETE, NIM_ADD, NIM_DELETE}));
}

TEST_F(TrayIconTest, AddedAgainWhenTheTaskbarComesBackButNotWhenHidden) {
    TrayIcon trayIcon(owner, WM_APP + 1);
    // A message other than TaskbarCreated is not handled and sends nothing.
    EXPECT_FALSE(trayIcon.handleTaskbarCreated(WM_APP + 1));
    ASSERT_TRUE(trayIcon.show(icon, L"Kelvaro Ver2.0"));
    EXPECT_TRUE(trayIcon.handleTaskbarCreated(taskbarCreated));
    trayIcon.hide();
    // The broadcast still counts as handled while hidden, yet no NIM_ADD follows the NIM_DELETE.
    EXPECT_TRUE(trayIcon.handleTaskbarCreated(taskbarCreated));
    EXPECT_EQ(trayCommands, (std::vector<ULONG_PTR>{NIM_ADD, NIM_ADD, NIM_DELETE}));
}

TEST_F(TrayIconTest, ATaskbarThatRefusedIsAskedAgainWhenItComesBack) {
    TrayIcon trayIcon(owner, WM_APP + 1);
    trayRefuses = true;
    EXPECT_FALSE(trayIcon.show(icon, L"Kelvaro Ver2.0"));
    trayRefuses = false;
    // After the refused add, the taskbar's return must make TrayIcon try again and succeed.
    EXPECT_TRUE(trayIcon.handleTaskbarCreated(taskbarCreated));
    EXPECT_TRUE(trayIcon.isShown());
}

}  // namespace
}  // namespace kelvaro::win32
