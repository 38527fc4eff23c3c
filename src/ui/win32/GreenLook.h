#pragma once
// The green look of the Win32 windows: the colours of the Qt style sheet, the windows' pale
// green background, push buttons drawn by their owner (BS_OWNERDRAW) with them, and the
// fills and frames they are drawn with. Sizes are given at 96 DPI.
#include <windows.h>

namespace kelvaro::win32 {

namespace green {
inline constexpr COLORREF kBackground = RGB(0xe8, 0xf4, 0xe2);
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

// The background's brush, for a window class and the controls on it. Shared: never deleted.
HBRUSH backgroundBrush();
// For WM_CTLCOLORSTATIC and WM_CTLCOLORBTN of a control on the background.
LRESULT onBackground(HDC dc);

void fillRect(HDC dc, const RECT& box, COLORREF colour);
// From `top` at the box's top to `bottom` at its bottom.
void fillGradient(HDC dc, const RECT& box, COLORREF top, COLORREF bottom);
// A one-pixel frame with corners of `radius`, nothing filled.
void drawRoundFrame(HDC dc, const RECT& box, COLORREF colour, int radius);

// For WM_DRAWITEM of an owner-drawn push button: gradient face, dark border, white text.
void drawGreenButton(const DRAWITEMSTRUCT& item);

}  // namespace kelvaro::win32
