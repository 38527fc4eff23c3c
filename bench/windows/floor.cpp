// The floor every Win32 window program pays under Wine or Windows: one window with one static
// control showing a Chinese label, and nothing else (no timer, no tray icon).
// bench/compare-wine.sh runs it beside kelvaro.exe and sets each figure against it. The label
// is Chinese because a window with only Latin text never loads the linked CJK font, and the
// program always does. With "/autorun" the window is made but not shown, as the program
// starts hidden in the tray.
#include <windows.h>

#include <cwchar>

namespace {

LRESULT CALLBACK floorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // The program runs per-monitor aware: the floor must not pay for bitmap scaling it skips.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = floorProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"KelvaroFloor";
    RegisterClassExW(&windowClass);

    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT frame{0, 0, 611, 360};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Kelvaro floor", style,
                                        CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                        frame.bottom - frame.top, nullptr, nullptr, instance,
                                        nullptr);
    if (!window) return 1;
    const HWND label = CreateWindowExW(0, L"STATIC", L"任务状态显示", WS_CHILD | WS_VISIBLE,
                                       12, 12, 587, 24, window, nullptr, instance, nullptr);
    // The message font, as the program's controls use, so that both go through the same
    // font lookup and linking.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    if (argc < 2 || _wcsicmp(argv[1], L"/autorun") != 0) {
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(font);
    return static_cast<int>(message.wParam);
}
