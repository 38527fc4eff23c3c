/*
 * Exercises the single-instance lock: a mutex in the Local namespace named after the window class,
 * plus a message posted to the first instance's window. The first test shows that a first start
 * finds no window and keeps holding the mutex until release(), which frees it. The second test
 * registers a real window of the class and lets a second instance signal it. It then checks that
 * the posted message arrives, with both parameters zero, once the queue is pumped.
 */
#include "platform/windows/WindowsSingleInstance.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace kelvaro {
namespace {

// The process id keeps concurrent test runs from seeing each other's window class or mutex.
const std::wstring kClass = L"Kelvaro test instance " + std::to_wstring(GetCurrentProcessId());

std::vector<UINT> received;

LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Counts only the instance message with zero parameters, so other traffic to the window is
    // ignored.
    if (message == kInstanceMessage && wParam == 0 && lParam == 0) received.push_back(message);
    return DefWindowProcW(window, message, wParam, lParam);
}

// A main window of the class, as the first start has it.
class RunningWindow {
public:
    RunningWindow() {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = recordingProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClass.c_str();
        RegisterClassExW(&windowClass);
        window_ = CreateWindowExW(0, kClass.c_str(), L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~RunningWindow() { DestroyWindow(window_); }
    HWND get() const { return window_; }

private:
    HWND window_;
};

// Whether another thread could take the named mutex at this moment.
bool mutexFree() {
    bool free = false;
    // The probe runs on its own thread because a mutex belongs to a thread. If the test thread
    // held it, a wait from that same thread would succeed recursively and always report it free.
    std::thread([&free] {
        const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, (L"Local\\" + kClass).c_str());
        if (mutex == nullptr) {
            free = true;
            return;
        }
        const DWORD waited = WaitForSingleObject(mutex, 0);
        // WAIT_ABANDONED also grants ownership, so it counts as free too; the mutex is then
        // released at once, leaving the lock as the probe found it.
        free = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
        if (free) ReleaseMutex(mutex);
        CloseHandle(mutex);
    }).join();
    return free;
}

void deliverPostedMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

TEST(WindowsSingleInstance, TheFirstStartFindsNoneAndHoldsTheLockUntilItsWindowExists) {
    WindowsSingleInstance first(kClass);
    EXPECT_FALSE(first.signalRunningInstance());
    EXPECT_FALSE(mutexFree()) << "a second start must wait while the first makes its window";
    first.release();
    EXPECT_TRUE(mutexFree());
}

TEST(WindowsSingleInstance, ASecondStartPostsMessage7558ToTheFirst) {
    received.clear();
    RunningWindow running;
    ASSERT_NE(running.get(), nullptr);
    {
        WindowsSingleInstance second(kClass);
        EXPECT_TRUE(second.signalRunningInstance());
    }
    EXPECT_TRUE(mutexFree()) << "ending the second start frees the lock";
    deliverPostedMessages();
    // The message shows up only after the pump, because it was posted, not sent; the test pins
    // kInstanceMessage to 7558.
    EXPECT_EQ(received, std::vector<UINT>{7558});
}

}  // namespace
}  // namespace kelvaro
