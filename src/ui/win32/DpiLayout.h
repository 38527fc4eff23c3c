#pragma once
// Child windows kept at their 96-DPI places and set again at another DPI, and the
// interface font for a DPI.
#include <windows.h>

#include <vector>

namespace kelvaro::win32 {

class DpiLayout {
public:
    struct Placed {
        HWND window;
        RECT at96;  // left, top, width, height at 96 DPI
    };

    HWND add(HWND window, RECT at96);
    void moveTo(HWND window, POINT at96);  // a new 96-DPI top left for a kept window
    RECT placeAt(HWND window, UINT dpi) const;  // left, top, width, height at `dpi`
    // Every kept window to its place at `dpi`, with `font` when given.
    void place(UINT dpi, HFONT font = nullptr) const;

private:
    std::vector<Placed> placed_;
};

// The window's DPI; 96 when it has none (no window yet).
UINT dpiOfWindow(HWND window);
// The message font at `dpi`; `pixels96` other than 0 sets its height at 96 DPI, `weight`
// other than 0 its weight.
HFONT messageFontForDpi(UINT dpi, int pixels96 = 0, int weight = 0);

}  // namespace kelvaro::win32
