/*
 * Creates windows whose creation parameter is their Window object. windowProc stores that pointer
 * in GWLP_USERDATA at WM_NCCREATE and routes each later message to the virtual handle(). The link
 * is cut at WM_NCDESTROY, before destroyed() is called, and also in the destructor before a
 * still-present window is destroyed. A DPI change goes through layOut, which swaps the interface
 * font, places the kept controls again and then calls laidOut.
 */
#include "ui/win32/Window.h"

#include "ui/win32/GreenLook.h"

namespace kelvaro::win32 {

namespace {

// Registering a class again fails harmlessly: every class has this one procedure.
void registerClass(const WindowClass& kind, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = kind.background;
    windowClass.hIcon = kind.icon;
    windowClass.hIconSm = kind.smallIcon;
    windowClass.lpszClassName = kind.name;
    RegisterClassExW(&windowClass);
}

}  // namespace

Window::~Window() {
    if (window_) {
        // The link is cleared first, so the destruction messages get default handling and
        // destroyed() is never called from the destructor.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (font_) DeleteObject(font_);
}

void Window::create(const WindowClass& kind, const WindowFrame& frame) {
    registerClass(kind, windowProc);
    CreateWindowExW(frame.exStyle, kind.name, frame.caption, frame.style, frame.at.left,
                    frame.at.top, frame.at.right, frame.at.bottom, frame.parent, nullptr,
                    GetModuleHandleW(nullptr), this);
    // window_ was already set inside CreateWindowExW, at WM_NCCREATE, so here it names the new
    // window.
    dpi_ = dpiOfWindow(window_);
}

LRESULT CALLBACK Window::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, find no pointer yet and get the
    // default procedure below.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message != WM_NCDESTROY) return self->handle(message, wParam, lParam);
    // The pointer is cut before destroyed(), which may delete the object; nothing after that call
    // touches self.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    self->destroyed();
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Window::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DPICHANGED) {
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        // Only the suggested position is used: SWP_NOSIZE keeps whatever size the new layout left
        // the window.
        layOut(HIWORD(wParam));
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void Window::layOut(UINT dpi) {
    dpi_ = dpi;
    const HFONT old = font_;
    // A font is remade only when one already exists; otherwise font() makes it on first use at the
    // new dpi_. The old font is deleted only at the end, after place() and laidOut() have run with
    // the new one.
    if (old) font_ = messageFontForDpi(dpi, fontSize_.pixels96, fontSize_.weight);
    places_.place(dpi, font_);
    laidOut(dpi);
    if (old) DeleteObject(old);
}

void Window::fitClient(SIZE client96, int extraTop) {
    // extraTop is already in pixels, so it is added after the 96-DPI client height has been
    // scaled.
    RECT frame{0, 0, scaledForDpi(client96.cx, dpi_), scaledForDpi(client96.cy, dpi_) + extraTop};
    // The rectangle grows by the frame that this style and extended style have at dpi_; the
    // differences of its sides are then the window's size.
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(window_, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongW(window_, GWL_EXSTYLE)), dpi_);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT Window::scaled(RECT at96) const {
    return {scaledForDpi(at96.left, dpi_), scaledForDpi(at96.top, dpi_),
            scaledForDpi(at96.right, dpi_), scaledForDpi(at96.bottom, dpi_)};
}

HWND Window::addControl(const wchar_t* kind, const wchar_t* text, DWORD style, RECT at96, int id,
                        HFONT font) {
    // In at, right and bottom hold the scaled width and height, the form CreateWindowExW takes.
    const RECT at = scaled(at96);
    const HWND control = CreateWindowExW(0, kind, text, WS_CHILD | style, at.left, at.top,
                                         at.right, at.bottom, window_,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                         GetModuleHandleW(nullptr), nullptr);
    // Without a font of its own, the control gets the interface font, which is made now if it does
    // not exist yet.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font : this->font()), FALSE);
    return places_.add(control, at96);
}

HFONT Window::font() {
    if (!font_) font_ = messageFontForDpi(dpi_, fontSize_.pixels96, fontSize_.weight);
    return font_;
}

}  // namespace kelvaro::win32
