/*
 * Keeps each child window's 96-DPI rectangle and works out its pixel place from that at any DPI,
 * so a window can be laid out again when its DPI changes. add records a child, moveTo shifts it,
 * and place applies every record through placeAt. The file also gives a window's DPI, falling back
 * to 96, and builds the system message font for a DPI.
 */
#include "ui/win32/DpiLayout.h"

#include <algorithm>

#include "ui/win32/GreenLook.h"

namespace kelvaro::win32 {

HWND DpiLayout::add(HWND window, RECT at96) {
    placed_.push_back({window, at96});
    return window;
}

void DpiLayout::moveTo(HWND window, POINT at96) {
    for (Placed& placed : placed_) {
        // Every record of this window moves, and its width and height stay as they were.
        if (placed.window != window) continue;
        placed.at96.left = at96.x;
        placed.at96.top = at96.y;
    }
}

RECT DpiLayout::placeAt(HWND window, UINT dpi) const {
    for (const Placed& placed : placed_) {
        if (placed.window != window) continue;
        const RECT& at = placed.at96;
        // MulDiv rounds to the nearest value, so a 5-pixel top at 144 DPI becomes 8. The height
        // never drops below 1.
        return {scaledForDpi(at.left, dpi), scaledForDpi(at.top, dpi), scaledForDpi(at.right, dpi),
                std::max(1, scaledForDpi(at.bottom, dpi))};
    }
    return {};
}

void DpiLayout::place(UINT dpi, HFONT font) const {
    for (const Placed& placed : placed_) {
        const RECT at = placeAt(placed.window, dpi);
        SetWindowPos(placed.window, nullptr, at.left, at.top, at.right, at.bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (font) SendMessageW(placed.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

UINT dpiOfWindow(HWND window) {
    const UINT dpi = window ? GetDpiForWindow(window) : 0;
    return dpi != 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

HFONT messageFontForDpi(UINT dpi, int pixels96, int weight) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    // A negative lfHeight asks for that character height in pixels.
    if (pixels96 != 0) metrics.lfMessageFont.lfHeight = -scaledForDpi(pixels96, dpi);
    if (weight != 0) metrics.lfMessageFont.lfWeight = weight;
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

}  // namespace kelvaro::win32
