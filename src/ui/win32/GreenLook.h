#pragma once
// The green look of the Win32 windows: the colours of the Qt style sheet, and push buttons
// drawn by their owner (BS_OWNERDRAW) with them. Sizes are given at 96 DPI.
#include <windows.h>

namespace kelvaro::win32 {

namespace green {
inline constexpr COLORREF kButtonTop = RGB(0x6c, 0xbf, 0x6c);
inline constexpr COLORREF kButtonBottom = RGB(0x2f, 0x7f, 0x2f);
inline constexpr COLORREF kButtonBorder = RGB(0x23, 0x65, 0x2a);
inline constexpr COLORREF kButtonFocusBorder = RGB(0x0d, 0x3b, 0x0d);
inline constexpr COLORREF kButtonPressed = RGB(0x2a, 0x6f, 0x2a);
inline constexpr COLORREF kButtonDisabled = RGB(0xa9, 0xc7, 0xa9);
inline constexpr COLORREF kButtonDisabledBorder = RGB(0x8f, 0xb0, 0x8f);
inline constexpr COLORREF kButtonDisabledText = RGB(0xe6, 0xef, 0xe6);
inline constexpr COLORREF kButtonText = RGB(0xff, 0xff, 0xff);
}  // namespace green

// A length in pixels at 96 DPI, at the window's DPI.
int scaledForDpi(int pixels96, UINT dpi);

// For WM_DRAWITEM of an owner-drawn push button: gradient face, dark border, white text.
void drawGreenButton(const DRAWITEMSTRUCT& item);

}  // namespace kelvaro::win32
