#pragma once
// The main window's skinned title bar, drawn in its non-client strip: control box (opens
// the title-bar menu below its left end), caption, minimise and close in the green look.
// The strip is the system's caption (HTCAPTION: dragging, the system menu on a right click
// and Alt+Space); the buttons are the system's own hit areas, acted on here.
#include <windows.h>

#include <functional>

namespace kelvaro::win32 {

class TitleBar {
public:
    static constexpr int kHeight = 26;  // at 96 DPI
    enum class Part { None, ControlBox, Minimize, Close };

    // `openMenu` gets the screen point below the control box's left end.
    TitleBar(HWND window, HICON icon, std::function<void(POINT)> openMenu);

    // The window's messages that concern the strip; true when handled, with `result`.
    bool handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // A part's place in window coordinates (the strip's top left is 0, 0).
    RECT place(Part part) const;
    // The strip and its buttons at the window's DPI; the caller frames the window again.
    void setDpi(UINT dpi) { dpi_ = dpi; }
    int height() const;

private:
    LRESULT hitTest(LPARAM screenPoint) const;
    void paint() const;
    void paintInto(HDC dc) const;
    void setHot(Part part);
    void press(Part part);

    HWND window_;
    HICON icon_;
    std::function<void(POINT)> openMenu_;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    Part hot_ = Part::None;
    Part pressed_ = Part::None;
};

}  // namespace kelvaro::win32
