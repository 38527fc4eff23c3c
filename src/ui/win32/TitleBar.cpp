/*
 * Draws a custom caption strip in a window's non-client area and makes it behave as a caption. The
 * owner passes its messages to handle, which returns true once it has set result. WM_NCCALCSIZE
 * reserves height() at the top, WM_NCHITTEST maps points in the strip to system menu, minimise,
 * close or caption through place, and paint-related messages redraw the gradient, buttons, icon
 * and bold caption. hot_ follows non-client mouse moves, with a leave request, and pressed_
 * records the button pressed so that only a release over the same button minimises or closes. All
 * sizes are 96-DPI values scaled by dpi_.
 */
#include "ui/win32/TitleBar.h"

#include <string>

#include "ui/win32/Controls.h"
#include "ui/win32/DpiLayout.h"
#include "ui/win32/GreenLook.h"

namespace kelvaro::win32 {

namespace {

// The strip's gradient runs from this colour at the top to kBottom, over a one-pixel darker line.
const COLORREF kTop = RGB(0x5f, 0xb3, 0x5f);
const COLORREF kBottom = RGB(0x2b, 0x7a, 0x2b);
const COLORREF kBottomLine = RGB(0x1f, 0x5a, 0x1f);
const COLORREF kHotFace = RGB(0x8f, 0xca, 0x8f);  // white at 60/255 over the gradient
const COLORREF kCloseHot = RGB(0xc8, 0x4a, 0x3a);
const COLORREF kGlyph = RGB(0xff, 0xff, 0xff);
// Button size, margin and top offset in 96-DPI pixels.
constexpr int kButtonWidth96 = 22, kButtonHeight96 = 20, kMargin96 = 4, kButtonTop96 = 3;

// Maps the hit code that non-client mouse messages carry in wParam back to a button; any other
// code, including HTCAPTION, gives None.
TitleBar::Part partOf(WPARAM hit) {
    switch (hit) {
        case HTSYSMENU: return TitleBar::Part::ControlBox;
        case HTMINBUTTON: return TitleBar::Part::Minimize;
        case HTCLOSE: return TitleBar::Part::Close;
        default: return TitleBar::Part::None;
    }
}

// Draws a 12-pixel glyph centred in box with a 2-pixel white pen: a low bar for minimise, and an X
// for any other part. For a 22-pixel-wide box, x is box.left + 5.
void glyph(HDC dc, const RECT& box, TitleBar::Part part) {
    const HPEN pen = CreatePen(PS_SOLID, 2, kGlyph);
    const HGDIOBJ old = SelectObject(dc, pen);
    const int x = box.left + (box.right - box.left - 12) / 2;
    const int y = box.top + (box.bottom - box.top - 12) / 2;
    if (part == TitleBar::Part::Minimize) {
        MoveToEx(dc, x + 2, y + 9, nullptr);
        LineTo(dc, x + 10, y + 9);
    } else {
        MoveToEx(dc, x + 2, y + 2, nullptr);
        LineTo(dc, x + 10, y + 10);
        MoveToEx(dc, x + 10, y + 2, nullptr);
        LineTo(dc, x + 2, y + 10);
    }
    SelectObject(dc, old);
    // The old pen is selected back before the created pen is deleted.
    DeleteObject(pen);
}

}  // namespace

TitleBar::TitleBar(HWND window, HICON icon, std::function<void(POINT)> openMenu)
    : window_(window), icon_(icon), openMenu_(std::move(openMenu)) {}

int TitleBar::height() const {
    return scaledForDpi(kHeight, dpi_);
}

// Rectangles are relative to the window's top-left corner, because only the window width is taken
// from GetWindowRect. At 96 DPI and a width of 400, close spans 374..396 and minimise 348..370,
// leaving a 4-pixel gap between them.
RECT TitleBar::place(Part part) const {
    RECT frame{};
    GetWindowRect(window_, &frame);
    const int width = frame.right - frame.left;
    const int buttonWidth = scaledForDpi(kButtonWidth96, dpi_);
    const int buttonHeight = scaledForDpi(kButtonHeight96, dpi_);
    const int margin = scaledForDpi(kMargin96, dpi_), buttonTop = scaledForDpi(kButtonTop96, dpi_);
    switch (part) {
        case Part::ControlBox:
            return {margin, buttonTop, margin + buttonWidth, buttonTop + buttonHeight};
        case Part::Minimize:
            return {width - margin - 2 * buttonWidth - margin, buttonTop,
                    width - margin - buttonWidth - margin, buttonTop + buttonHeight};
        case Part::Close:
            return {width - margin - buttonWidth, buttonTop, width - margin,
                    buttonTop + buttonHeight};
        case Part::None:
            break;
    }
    // None, or any other part, gives the whole strip.
    return {0, 0, width, height()};
}

LRESULT TitleBar::hitTest(LPARAM screenPoint) const {
    RECT frame{};
    GetWindowRect(window_, &frame);
    // The screen point becomes window-relative. The short casts keep negative coordinates on
    // monitors left of or above the primary one.
    const POINT at{static_cast<short>(LOWORD(screenPoint)) - frame.left,
                   static_cast<short>(HIWORD(screenPoint)) - frame.top};
    const std::pair<Part, LRESULT> buttons[] = {
        {Part::ControlBox, HTSYSMENU}, {Part::Minimize, HTMINBUTTON}, {Part::Close, HTCLOSE}};
    for (const auto& [part, hit] : buttons) {
        const RECT box = place(part);
        if (PtInRect(&box, at)) return hit;
    }
    // The rest of the strip answers as caption, so dragging it moves the window.
    return HTCAPTION;
}

bool TitleBar::handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_NCCALCSIZE:  // the strip is the non-client area, above the client's 611 x 338
            // Without DefWindowProc no system frame is taken off; only the strip is removed from
            // the top of the client rectangle.
            reinterpret_cast<RECT*>(lParam)->top += height();
            result = 0;
            return true;
        case WM_NCHITTEST: {
            RECT frame{};
            GetWindowRect(window_, &frame);
            // Points below the strip return false, leaving them to the owner's normal handling.
            if (static_cast<short>(HIWORD(lParam)) >= frame.top + height()) return false;
            result = hitTest(lParam);
            return true;
        }
        case WM_NCPAINT:
            paint();
            result = 0;
            return true;
        case WM_PRINT:  // PrintWindow, thumbnails: the strip as it is on the screen
            // The default output comes first, and the strip is painted over it when the non-client
            // area is asked for.
            result = DefWindowProcW(window_, message, wParam, lParam);
            if (lParam & PRF_NONCLIENT) paintInto(reinterpret_cast<HDC>(wParam));
            return true;
        case WM_NCACTIVATE:
        case WM_SETTEXT:
            // The default handling runs first, and may redraw the system caption, then ours is
            // painted over it.
            result = DefWindowProcW(window_, message, wParam, lParam);
            paint();
            return true;
        case WM_NCMOUSEMOVE:
            // Returns false so the message still reaches the owner's default handling.
            setHot(partOf(wParam));
            return false;
        case WM_NCMOUSELEAVE:
            setHot(Part::None);
            return false;
    }
    // The buttons act here: the system's own handling would draw its buttons over ours.
    if (message != WM_NCLBUTTONDOWN && message != WM_NCLBUTTONUP && message != WM_NCLBUTTONDBLCLK)
        return false;
    const Part part = partOf(wParam);
    if (part == Part::None) return false;
    // Double-clicks on a button are swallowed with result 0 and do nothing.
    if (message == WM_NCLBUTTONDOWN) {
        pressed_ = part;
        if (part == Part::ControlBox) press(part);  // a menu opens on the press
    } else if (message == WM_NCLBUTTONUP) {
        // The control box is excluded here because it already acted on the press.
        if (pressed_ == part && part != Part::ControlBox) press(part);
        pressed_ = Part::None;
    }
    result = 0;
    return true;
}

void TitleBar::press(Part part) {
    switch (part) {
        case Part::ControlBox: {
            RECT frame{};
            GetWindowRect(window_, &frame);
            // The menu opens at the window's left edge, just below the strip, in screen
            // coordinates.
            openMenu_({frame.left, frame.top + height()});
            return;
        }
        case Part::Minimize:
            // Going through WM_SYSCOMMAND lets the owner's usual minimise and close handling run.
            SendMessageW(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            return;
        case Part::Close:
            SendMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
            return;
        case Part::None:
            return;
    }
}

void TitleBar::setHot(Part part) {
    if (part == hot_) return;
    // A leave request is made only when the pointer enters from no part, since a WM_NCMOUSELEAVE
    // ends the tracking and setHot(None) follows it.
    if (hot_ == Part::None) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_NONCLIENT, window_, 0};
        TrackMouseEvent(&track);
    }
    hot_ = part;
    paint();
}

void TitleBar::paint() const {
    // The window DC covers the non-client area, where the strip lies; without one, nothing is
    // drawn.
    const HDC dc = GetWindowDC(window_);
    if (dc == nullptr) return;
    paintInto(dc);
    ReleaseDC(window_, dc);
}

void TitleBar::paintInto(HDC dc) const {
    RECT strip = place(Part::None);
    // The last row is kept for the darker bottom line.
    strip.bottom -= 1;
    fillGradient(dc, strip, kTop, kBottom);
    fillRect(dc, {strip.left, strip.bottom, strip.right, strip.bottom + 1}, kBottomLine);
    for (const Part part : {Part::ControlBox, Part::Minimize, Part::Close}) {
        const RECT box = place(part);
        // A hovered button is filled before its icon or glyph so that the glyph stays on top;
        // Close hovers red.
        if (part == hot_) fillRect(dc, box, part == Part::Close ? kCloseHot : kHotFace);
        if (part == Part::ControlBox) {
            const int side = scaledForDpi(16, dpi_);
            DrawIconEx(dc, box.left + scaledForDpi(3, dpi_), box.top + scaledForDpi(2, dpi_), icon_,
                       side, side, 0, nullptr, DI_NORMAL);
        } else {
            glyph(dc, box, part);
        }
    }
    // The bold font is created for each paint and deleted once the old font is selected back.
    const HFONT font = messageFontForDpi(dpi_, 0, FW_BOLD);
    const HGDIOBJ old = SelectObject(dc, font);
    const int margin = scaledForDpi(kMargin96, dpi_);
    // The caption fits between the control box and the minimise button, with an ellipsis when it
    // is too long.
    RECT text{place(Part::ControlBox).right + margin, 0, place(Part::Minimize).left - margin,
              height() - 1};
    const std::wstring caption = textOf(window_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kGlyph);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, old);
    DeleteObject(font);
}

}  // namespace kelvaro::win32
