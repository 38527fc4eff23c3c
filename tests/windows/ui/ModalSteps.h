/*
 * PostedStep queues a WM_APP to its own hidden message-only window and runs its step when some
 * loop dispatches that message. windowText and hasVisibleStyle read a window's text and its own
 * visibility bit for checks made from inside those steps.
 */
#pragma once
// Runs test steps from inside a modal window's own message loop: a step posted before the
// window opens is delivered by that loop.
#include <windows.h>

#include <functional>

namespace kelvaro::win32 {

class PostedStep {
public:
    // Several PostedSteps may be alive at once, even nested. Each has its own window, so each
    // WM_APP reaches its own object through GWLP_USERDATA.
    explicit PostedStep(std::function<void()> step) : step_(std::move(step)) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"KelvaroPostedStep";
        RegisterClassExW(&windowClass);
        window_ = CreateWindowExW(0, L"KelvaroPostedStep", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        PostMessageW(window_, WM_APP, 0, 0);
    }
    ~PostedStep() { DestroyWindow(window_); }
    // Copying is deleted because the window holds this object's address; a copy would leave that
    // address pointing at the original.
    PostedStep(const PostedStep&) = delete;
    PostedStep& operator=(const PostedStep&) = delete;
    bool ran = false;

private:
    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_APP) {
            auto* self = reinterpret_cast<PostedStep*>(GetWindowLongPtrW(window, GWLP_USERDATA));
            // Marked before the step runs, so an assertion that leaves the step early still shows
            // the step was reached.
            self->ran = true;
            self->step_();
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    std::function<void()> step_;
    HWND window_;
};

inline std::wstring windowText(HWND window) {
    // The buffer is the text's length plus one for the terminator. It is then cut to the count
    // GetWindowTextW actually copied, so no trailing zero remains; an empty window gives an empty
    // string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

inline bool hasVisibleStyle(HWND window) {
    // Tests only the window's own WS_VISIBLE bit, whereas IsWindowVisible also requires every
    // parent to be visible.
    return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

}  // namespace kelvaro::win32
