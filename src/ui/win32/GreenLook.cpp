#include "ui/win32/GreenLook.h"

#include <string>

namespace kelvaro::win32 {

namespace {

constexpr int kCornerRadius96 = 3;

TRIVERTEX vertex(LONG x, LONG y, COLORREF color) {
    return {x, y, static_cast<COLOR16>(GetRValue(color) << 8),
            static_cast<COLOR16>(GetGValue(color) << 8), static_cast<COLOR16>(GetBValue(color) << 8),
            0};
}

void fillFace(HDC dc, const RECT& face, UINT state) {
    if (state & ODS_DISABLED) {
        const HBRUSH brush = CreateSolidBrush(green::kButtonDisabled);
        FillRect(dc, &face, brush);
        DeleteObject(brush);
    } else if (state & ODS_SELECTED) {
        const HBRUSH brush = CreateSolidBrush(green::kButtonPressed);
        FillRect(dc, &face, brush);
        DeleteObject(brush);
    } else {
        TRIVERTEX corners[] = {vertex(face.left, face.top, green::kButtonTop),
                               vertex(face.right, face.bottom, green::kButtonBottom)};
        GRADIENT_RECT rect{0, 1};
        GradientFill(dc, corners, 2, &rect, 1, GRADIENT_FILL_RECT_V);
    }
}

void drawBorder(HDC dc, const RECT& bounds, UINT state, int radius) {
    const COLORREF color = (state & ODS_DISABLED) ? green::kButtonDisabledBorder
                           : (state & ODS_FOCUS) ? green::kButtonFocusBorder
                                                 : green::kButtonBorder;
    const HPEN pen = CreatePen(PS_SOLID, 1, color);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    RoundRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom, radius * 2, radius * 2);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

}  // namespace

int scaledForDpi(int pixels96, UINT dpi) {
    return MulDiv(pixels96, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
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

    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(item.hwndItem)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(item.hwndItem, text.data(),
                                                        static_cast<int>(text.size()))));
    RECT textBox = bounds;
    if (item.itemState & ODS_SELECTED) OffsetRect(&textBox, 1, 1);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, (item.itemState & ODS_DISABLED) ? green::kButtonDisabledText
                                                     : green::kButtonText);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textBox,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace kelvaro::win32
