#pragma once
// A link label: underlined text that turns red under the mouse and opens one of the
// program's own addresses (ProgramLinks.h) with the system's handler. An owner-drawn push
// button, so that Tab reaches it, Space presses it and screen readers name it.
#include <windows.h>

#include <string>

namespace kelvaro::win32 {

// Opens an address; the system's handler unless a test put its own in.
using LinkOpener = void (*)(HWND owner, const std::wstring& address);
// Returns the opener it replaces.
LinkOpener replaceLinkOpener(LinkOpener opener);

class LinkLabel {
public:
    // `address` is a fixed address of the program; `colour` the text's away from the mouse.
    LinkLabel(HWND parent, int controlId, RECT bounds, const std::wstring& text,
              const char* address, COLORREF colour, HFONT font);
    HWND window() const { return window_; }
    const std::wstring& address() const { return address_; }
    void open() const;

    // For the parent's WM_DRAWITEM: true when the item was this label and is drawn.
    bool draw(const DRAWITEMSTRUCT& item) const;

private:
    static LRESULT CALLBACK subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);

    HWND window_;
    std::wstring address_;
    COLORREF colour_;
    HFONT font_;
    bool hot_ = false;
};

}  // namespace kelvaro::win32
