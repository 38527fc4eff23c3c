#include "ui/win32/AboutDialog.h"

#include <algorithm>

#include "core/shared/ProgramLinks.h"
#include "platform/windows/WideText.h"
#include "ui/win32/GreenLook.h"
#include "ui/win32/ModalLoop.h"
#include "ui/win32/Pictures.h"

namespace kelvaro::win32 {

namespace {

constexpr int kLabelPixels96 = 11;
const COLORREF kLinkColour = RGB(0xff, 0xff, 0xff);

void registerClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;  // replaced once the window knows its object
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kAboutBoxClass;
    RegisterClassExW(&windowClass);
}

int textWidth(HWND window, HFONT font, const std::wstring& text) {
    const HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size.cx;
}

// The mail address as the label shows it: without its "mailto:".
std::wstring shownMailAddress() {
    const std::wstring link = toWide(kMailLink);
    return link.substr(link.find(L':') + 1);
}

}  // namespace

AboutDialog::AboutDialog(const std::string& versionText, HWND mainWindow)
    : versionText_(versionText),
      mainWindow_(mainWindow),
      dpi_(mainWindow && GetDpiForWindow(mainWindow) ? GetDpiForWindow(mainWindow)
                                                     : USER_DEFAULT_SCREEN_DPI),
      font_(messageFontForDpi(dpi_, kLabelPixels96)),
      picture_(loadPicture(kAboutPicture)) {
    registerClass();
    window_ = CreateWindowExW(0, kAboutBoxClass, L"关于...", WS_POPUP, 0, 0,
                              scaledForDpi(kWidth, dpi_), scaledForDpi(kHeight, dpi_), mainWindow,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProc));
    addLabel(L"版本号：", {16, 112, 48, 13}, kVersionCaption, SS_CENTER);
    addLabel(L"", {67, 111, 0, 13}, kVersionLabel, SS_LEFT);
    web_ = std::make_unique<LinkLabel>(window_, kWebLabel, scaled({56, 226, 193, 239}),
                                       toWide(kWebSite), kWebSite, kLinkColour, font_);
    places_.add(web_->window(), {56, 226, 137, 13});
    mail_ = std::make_unique<LinkLabel>(window_, kMailLabel, mailPlace(), shownMailAddress(),
                                        kMailLink, kLinkColour, font_);
}

// As wide as the address in the font at hand, which the fixed width could clip. Left, top,
// right and bottom.
RECT AboutDialog::mailPlace() const {
    const int width = std::max(scaledForDpi(97, dpi_),
                               textWidth(window_, font_, shownMailAddress()) + 2);
    const RECT at = scaled({96, 241, 0, 254});
    return {at.left, at.top, at.left + width, at.bottom};
}

void AboutDialog::fitVersionLabel() {
    const HWND label = control(kVersionLabel);
    const int length = GetWindowTextLengthW(label);
    std::wstring version(static_cast<std::size_t>(length) + 1, L'\0');
    version.resize(static_cast<std::size_t>(GetWindowTextW(label, version.data(), length + 1)));
    RECT at{};
    GetWindowRect(label, &at);
    SetWindowPos(label, nullptr, 0, 0, textWidth(label, font_, version), at.bottom - at.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Again at another DPI: the window, the labels and their font; the picture is stretched.
void AboutDialog::layout(UINT dpi) {
    dpi_ = dpi;
    const HFONT old = font_;
    font_ = messageFontForDpi(dpi, kLabelPixels96);
    SetWindowPos(window_, nullptr, 0, 0, scaledForDpi(kWidth, dpi), scaledForDpi(kHeight, dpi),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    places_.place(dpi, font_);
    fitVersionLabel();
    const RECT mail = mailPlace();
    SetWindowPos(mail_->window(), nullptr, mail.left, mail.top, mail.right - mail.left,
                 mail.bottom - mail.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(mail_->window(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    DeleteObject(old);
    InvalidateRect(window_, nullptr, TRUE);
}

AboutDialog::~AboutDialog() {
    if (IsWindow(window_)) DestroyWindow(window_);
    if (picture_) DeleteObject(picture_);
    DeleteObject(font_);
}

RECT AboutDialog::scaled(RECT at96) const {
    return {scaledForDpi(at96.left, dpi_), scaledForDpi(at96.top, dpi_),
            scaledForDpi(at96.right, dpi_), scaledForDpi(at96.bottom, dpi_)};
}

// `at96` is left, top, width and height at 96 DPI. A click on a label does nothing (it does
// not reach the picture).
HWND AboutDialog::addLabel(const wchar_t* text, RECT at96, int id, DWORD align) {
    const RECT at = scaled(at96);
    const HWND label = CreateWindowExW(0, L"STATIC", text, WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_NOTIFY | align,
                                       at.left, at.top, at.right, at.bottom, window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                       GetModuleHandleW(nullptr), nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return places_.add(label, at96);
}

void AboutDialog::showModal() {
    SetWindowTextW(control(kVersionLabel), toWide(versionText_).c_str());
    fitVersionLabel();
    showModalUntilHidden(window_, mainWindow_);
}

void AboutDialog::paintPicture(HDC dc) const {
    RECT client{};
    GetClientRect(window_, &client);
    BITMAP info{};
    if (picture_ == nullptr || GetObjectW(picture_, sizeof info, &info) == 0) {
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, picture_);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, 0, 0, client.right, client.bottom, source, 0, 0, info.bmWidth, info.bmHeight,
               blend);
    SelectObject(source, old);
    DeleteDC(source);
}

LRESULT CALLBACK AboutDialog::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<AboutDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr || message == WM_NCDESTROY) {
        if (self) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

LRESULT AboutDialog::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            paintPicture(BeginPaint(window_, &ps));
            EndPaint(window_, &ps);
            return 0;
        }
        case WM_PRINTCLIENT:  // behind the links
            paintPicture(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_DPICHANGED: {
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            layout(HIWORD(wParam));
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_LBUTTONUP:  // pictureClicked: the picture, outside the labels
            close();
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL) close();  // Escape
            if (LOWORD(wParam) == kWebLabel) web_->open();
            if (LOWORD(wParam) == kMailLabel) mail_->open();
            return 0;
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (!web_->draw(item)) mail_->draw(item);
            return TRUE;
        }
        case WM_CTLCOLORBTN:  // the links: the picture shows through
            return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        case WM_CTLCOLORSTATIC:  // "版本号：" and the version: black on white
            SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
            SetBkColor(reinterpret_cast<HDC>(wParam), RGB(0xff, 0xff, 0xff));
            return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace kelvaro::win32
