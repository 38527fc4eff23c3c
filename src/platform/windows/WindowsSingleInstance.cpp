#include "platform/windows/WindowsSingleInstance.h"

namespace kelvaro {

namespace {

// A start that hangs before its window exists must not lock the others out for good.
constexpr DWORD kLongestWaitMs = 10'000;

std::wstring mutexName(std::wstring windowClass) {
    for (auto& c : windowClass) {
        if (c == L'\\') c = L'_';  // the one character a mutex name may not hold
    }
    return L"Local\\" + windowClass;
}

}  // namespace

WindowsSingleInstance::WindowsSingleInstance(const std::wstring& windowClass)
    : windowClass_(windowClass) {
    mutex_ = CreateMutexW(nullptr, FALSE, mutexName(windowClass).c_str());
    if (mutex_ == nullptr) return;
    const DWORD waited = WaitForSingleObject(mutex_, kLongestWaitMs);
    owned_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

WindowsSingleInstance::~WindowsSingleInstance() {
    release();
    if (mutex_ != nullptr) CloseHandle(mutex_);
}

bool WindowsSingleInstance::signalRunningInstance() const {
    const HWND running = FindWindowW(windowClass_.c_str(), nullptr);
    if (running == nullptr) return false;
    PostMessageW(running, kInstanceMessage, 0, 0);
    return true;
}

void WindowsSingleInstance::release() {
    if (owned_) ReleaseMutex(mutex_);
    owned_ = false;
}

}  // namespace kelvaro
