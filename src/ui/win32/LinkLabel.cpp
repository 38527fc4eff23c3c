/*
 * A link drawn on an owner-drawn button. A window subclass tracks hovering and sets the cursor,
 * the parent's WM_DRAWITEM calls draw, and the parent's WM_COMMAND calls open. draw fills in the
 * parent's background behind the text, then paints underlined text, red while the mouse is over it
 * and the given colour otherwise. Opening goes through one replaceable function pointer shared by
 * all labels, which is the shell by default.
 */
#include "ui/win32/LinkLabel.h"

#include <commctrl.h>
#include <shellapi.h>

#include "platform/windows/WideText.h"
#include "ui/win32/Controls.h"

namespace kelvaro::win32 {

namespace {

const COLORREF kHotColour = RGB(0xff, 0, 0);
const COLORREF kFocusShade = RGB(0xc8, 0xc8, 0xc8);

void openWithShell(HWND owner, const std::wstring& address) {
    ShellExecuteW(owner, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// One opener serves every label. replaceLinkOpener swaps it and hands back the old one, so that it
// can be put back.
LinkOpener currentOpener = openWithShell;

}  // namespace

LinkOpener replaceLinkOpener(LinkOpener opener) {
    const LinkOpener previous = currentOpener;
    currentOpener = opener;
    return previous;
}

LinkLabel::LinkLabel(HWND parent, int controlId, RECT bounds, const std::wstring& text,
                     const char* address, COLORREF colour, HFONT font)
    : address_(toWide(address)), colour_(colour), font_(font) {
    window_ = CreateWindowExW(0, L"BUTTON", text.c_str(),
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, bounds.left,
                              bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                              parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)),
                              GetModuleHandleW(nullptr), nullptr);
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The subclass keeps `this`, so the label must stay at this address for as long as its window
    // lives.
    SetWindowSubclass(window_, subclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

void LinkLabel::open() const {
    currentOpener(GetParent(window_), address_);
}

// Red while the mouse is over it; the hand cursor.
LRESULT CALLBACK LinkLabel::subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR self) {
    auto* label = reinterpret_cast<LinkLabel*>(self);
    switch (message) {
        case WM_MOUSEMOVE:
            // The leave notice from TrackMouseEvent comes only once, so it is requested again on
            // each entry. The redraw skips erasing because draw fills the whole item itself.
            if (!label->hot_) {
                label->hot_ = true;
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
                TrackMouseEvent(&track);
                InvalidateRect(window, nullptr, FALSE);
            }
            break;
        case WM_MOUSELEAVE:
            label->hot_ = false;
            InvalidateRect(window, nullptr, FALSE);
            break;
        case WM_SETFONT:  // a parent laying out again for another DPI
            // The font is kept so that draw builds its underlined copy from the current font, and
            // the message still reaches the button.
            label->font_ = reinterpret_cast<HFONT>(wParam);
            break;
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            // Returning TRUE stops the default handler from setting the arrow back.
            return TRUE;
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, subclassProc, 1);
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

namespace {

// The parent's WM_CTLCOLORBTN brush, or, where it answers with the hollow brush, what the
// parent paints there itself (WM_PRINTCLIENT), such as a picture.
void fillBackground(HWND label, HDC dc, const RECT& box) {
    const HWND parent = GetParent(label);
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        parent, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    // When the parent answers with no brush, the button face colour is used instead.
    if (brush != GetStockObject(NULL_BRUSH)) {
        FillRect(dc, &box, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    POINT origin{0, 0};
    MapWindowPoints(label, parent, &origin, 1);
    POINT old{};
    // Example: for a label at 20, 30 in its parent, the origin moves by -20, -30, so the parent's
    // pixel at 20, 30 lands on the label's 0, 0.
    OffsetViewportOrgEx(dc, -origin.x, -origin.y, &old);
    SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

}  // namespace

// Keyboard focus is a grey shade, never the red.
bool LinkLabel::draw(const DRAWITEMSTRUCT& item) const {
    // Items that belong to other controls are left to the caller.
    if (item.hwndItem != window_) return false;
    const HDC dc = item.hDC;
    const RECT box = item.rcItem;
    fillBackground(window_, dc, box);
    const std::wstring text = textOf(window_);
    LOGFONTW look{};
    GetObjectW(font_, sizeof look, &look);
    look.lfUnderline = TRUE;
    const HFONT underlined = CreateFontIndirectW(&look);
    const HGDIOBJ old = SelectObject(dc, underlined);
    RECT textBox{};
    // With DT_CALCRECT nothing is drawn: textBox only becomes the text's size, measured from 0, 0.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textBox,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // The text sits at the left and is centred vertically: text 16 high in an item 24 high starts
    // 4 pixels below the top.
    OffsetRect(&textBox, box.left, box.top + (box.bottom - box.top - textBox.bottom) / 2);
    if (item.itemState & ODS_FOCUS) {
        const HBRUSH shade = CreateSolidBrush(kFocusShade);
        // The focus shade covers only the text, not the whole item.
        FillRect(dc, &textBox, shade);
        DeleteObject(shade);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, hot_ ? kHotColour : colour_);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textBox,
              DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(underlined);
    return true;
}

}  // namespace kelvaro::win32
