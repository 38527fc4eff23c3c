#pragma once
// The base of the program's own windows: its class registered on first use, the one window
// procedure that hands each message to the object that made the window, and the controls
// kept at their 96-DPI places and laid out again, with the interface font, at a new DPI.
#include <windows.h>

#include "ui/win32/DpiLayout.h"

namespace kelvaro::win32 {

// What the program's window classes differ in; each has the arrow cursor.
struct WindowClass {
    const wchar_t* name;
    HBRUSH background = nullptr;  // none: the window paints its whole client
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
};

// How a window is made; `at` is left, top, width and height in pixels.
struct WindowFrame {
    DWORD style = WS_POPUP;
    DWORD exStyle = 0;
    const wchar_t* caption = L"";
    HWND parent = nullptr;  // the owner of a top-level window
    RECT at{};
};

// The interface font: the system's message font, `pixels96` high at 96 DPI unless 0,
// of `weight` unless 0.
struct FontSize {
    int pixels96 = 0;
    int weight = 0;
};

class Window {
public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND window() const { return window_; }
    UINT dpi() const { return dpi_; }

protected:
    explicit Window(FontSize font = {}) : fontSize_(font) {}
    // Destroys a window still there; its last messages no longer reach the object.
    virtual ~Window();

    // Makes the window; every message from its first goes to handle().
    void create(const WindowClass& kind, const WindowFrame& frame);
    // A window's messages; what the derived window leaves goes here: a DPI change lays the
    // window out again and moves it where the system suggests, the rest is the default.
    virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    // The window is gone (WM_NCDESTROY); a window that owns itself deletes itself here.
    virtual void destroyed() {}
    // What else changes at `dpi`, once the kept controls have their places and font.
    virtual void laidOut(UINT /*dpi*/) {}

    // The kept controls and the font at `dpi`, then laidOut().
    void layOut(UINT dpi);
    // The window sized so that its client is `client96` at the window's DPI, plus
    // `extraTop` pixels of a non-client strip of its own.
    void fitClient(SIZE client96, int extraTop = 0);
    RECT scaled(RECT at96) const;  // each value at the window's DPI

    // A control at its 96-DPI place (left, top, width, height), kept in the layout, in
    // `font` or else the interface font.
    HWND addControl(const wchar_t* kind, const wchar_t* text, DWORD style, RECT at96, int id,
                    HFONT font = nullptr);
    HFONT font();  // the interface font at the window's DPI, made on first use
    DpiLayout& places() { return places_; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    FontSize fontSize_;
    HFONT font_ = nullptr;
    DpiLayout places_;
};

}  // namespace kelvaro::win32
