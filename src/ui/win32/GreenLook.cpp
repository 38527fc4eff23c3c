/*
 * Drawing helpers for the green look: scaling lengths for DPI, the shared background brush, solid
 * and gradient fills, rounded frames, and the whole owner-drawn push button. drawGreenButton puts
 * the others together. It clips a fill to a rounded region, frames it, then draws centred text,
 * taking its colours from the item's disabled, pressed and focus states. GDI objects made during a
 * call are deleted before it returns, while the background brush is made once and kept.
 */
#include "ui/win32/GreenLook.h"

#include <string>

#include "ui/win32/Controls.h"

namespace kelvaro::win32 {

namespace {

constexpr int kCornerRadius96 = 3;

void fillFace(HDC dc, const RECT& face, UINT state) {
    // Disabled comes before pressed, and pressed before the normal gradient.
    if (state & ODS_DISABLED) {
        fillRect(dc, face, green::kButtonDisabled);
    } else if (state & ODS_SELECTED) {
        fillRect(dc, face, green::kButtonPressed);
    } else {
        fillGradient(dc, face, green::kButtonTop, green::kButtonBottom);
    }
}

void drawBorder(HDC dc, const RECT& bounds, UINT state, int radius) {
    // A disabled button shows the disabled border even when it has focus.
    const COLORREF color = (state & ODS_DISABLED) ? green::kButtonDisabledBorder
                           : (state & ODS_FOCUS) ? green::kButtonFocusBorder
                                                 : green::kButtonBorder;
    drawRoundFrame(dc, bounds, color, radius);
}

}  // namespace

int scaledForDpi(int pixels96, UINT dpi) {
    // MulDiv rounds to the nearest value: 3 at 120 DPI is 3.75, which becomes 4.
    return MulDiv(pixels96, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

HBRUSH backgroundBrush() {
    static const HBRUSH brush = CreateSolidBrush(green::kBackground);
    return brush;
}

LRESULT onBackground(HDC dc) {
    SetBkColor(dc, green::kBackground);
    return reinterpret_cast<LRESULT>(backgroundBrush());
}

void fillRect(HDC dc, const RECT& box, COLORREF colour) {
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

void fillGradient(HDC dc, const RECT& box, COLORREF top, COLORREF bottom) {
    const auto vertex = [](LONG x, LONG y, COLORREF colour) {
        // TRIVERTEX channels are 16 bits wide, so each 8-bit channel moves to the high byte: 0x6c
        // becomes 0x6c00.
        return TRIVERTEX{x, y, static_cast<COLOR16>(GetRValue(colour) << 8),
                         static_cast<COLOR16>(GetGValue(colour) << 8),
                         static_cast<COLOR16>(GetBValue(colour) << 8), 0};
    };
    TRIVERTEX corners[] = {vertex(box.left, box.top, top), vertex(box.right, box.bottom, bottom)};
    // Vertex 0 is the top left and vertex 1 the bottom right, and GRADIENT_FILL_RECT_V blends
    // between them from top to bottom.
    GRADIENT_RECT rect{0, 1};
    GradientFill(dc, corners, 2, &rect, 1, GRADIENT_FILL_RECT_V);
}

void drawRoundFrame(HDC dc, const RECT& box, COLORREF colour, int radius) {
    const HPEN pen = CreatePen(PS_SOLID, 1, colour);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // The null brush leaves the inside untouched. The pen is deselected before it is deleted.
    RoundRect(dc, box.left, box.top, box.right, box.bottom, radius * 2, radius * 2);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void drawGreenButton(const DRAWITEMSTRUCT& item) {
    const HDC dc = item.hDC;
    const RECT bounds = item.rcItem;
    const int radius = scaledForDpi(kCornerRadius96, GetDpiForWindow(item.hwndItem));
    // The corners outside the rounded border show the parent's background.
    const HRGN face = CreateRoundRectRgn(bounds.left, bounds.top, bounds.right + 1,
                                         bounds.bottom + 1, radius * 2, radius * 2);
    SelectClipRgn(dc, face);
    fillFace(dc, bounds, item.itemState);
    SelectClipRgn(dc, nullptr);
    DeleteObject(face);
    drawBorder(dc, bounds, item.itemState, radius);

    const std::wstring text = textOf(item.hwndItem);
    RECT textBox = bounds;
    // Pressed text moves one pixel right and one pixel down.
    if (item.itemState & ODS_SELECTED) OffsetRect(&textBox, 1, 1);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, (item.itemState & ODS_DISABLED) ? green::kButtonDisabledText
                                                     : green::kButtonText);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textBox,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace kelvaro::win32
