#include "ui/win32/AboutDialog.h"

#include <algorithm>

#include "core/shared/ProgramLinks.h"
#include "platform/windows/WideText.h"
#include "ui/win32/Controls.h"
#include "ui/win32/GreenLook.h"
#include "ui/win32/ModalLoop.h"
#include "ui/win32/Pictures.h"
#include "ui/win32/Texts.h"

namespace kelvaro::win32 {

namespace {

constexpr int kLabelPixels96 = 11;
const COLORREF kLinkColour = RGB(0xff, 0xff, 0xff);

// The mail address as the label shows it: without its "mailto:".
std::wstring shownMailAddress() {
    const std::wstring link = toWide(kMailLink);
    return link.substr(link.find(L':') + 1);
}

}  // namespace

AboutDialog::AboutDialog(const std::string& versionText, HWND mainWindow)
    : Window({kLabelPixels96}),
      versionText_(versionText),
      mainWindow_(mainWindow),
      picture_(loadPicture(kAboutPicture)) {
    create({kAboutBoxClass}, {WS_POPUP, 0, wtr("关于..."), mainWindow, {}});
    fitClient({kWidth, kHeight});
    addLabel(wtr("版本号："), {16, 112, 48, 13}, kVersionCaption, SS_CENTER);
    addLabel(L"", {67, 111, 0, 13}, kVersionLabel, SS_LEFT);
    web_ = std::make_unique<LinkLabel>(window(), kWebLabel, scaled({56, 226, 193, 239}),
                                       toWide(kWebSite), kWebSite, kLinkColour, font());
    places().add(web_->window(), {56, 226, 137, 13});
    mail_ = std::make_unique<LinkLabel>(window(), kMailLabel, mailPlace(), shownMailAddress(),
                                        kMailLink, kLinkColour, font());
}

AboutDialog::~AboutDialog() {
    if (picture_) DeleteObject(picture_);
}

// As wide as the address in the font at hand, which the fixed width could clip. Left, top,
// right and bottom.
RECT AboutDialog::mailPlace() {
    const int width = std::max(scaledForDpi(97, dpi()),
                               textWidth(window(), font(), shownMailAddress()) + 2);
    const RECT at = scaled({96, 241, 0, 254});
    return {at.left, at.top, at.left + width, at.bottom};
}

void AboutDialog::fitVersionLabel() {
    const HWND label = control(kVersionLabel);
    RECT at{};
    GetWindowRect(label, &at);
    SetWindowPos(label, nullptr, 0, 0, textWidth(label, font(), textOf(label)), at.bottom - at.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Again at another DPI: the window and the labels sized anew; the picture is stretched.
void AboutDialog::laidOut(UINT /*dpi*/) {
    fitClient({kWidth, kHeight});
    fitVersionLabel();
    const RECT mail = mailPlace();
    SetWindowPos(mail_->window(), nullptr, mail.left, mail.top, mail.right - mail.left,
                 mail.bottom - mail.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(mail_->window(), WM_SETFONT, reinterpret_cast<WPARAM>(font()), TRUE);
    InvalidateRect(window(), nullptr, TRUE);
}

// `at96` is left, top, width and height at 96 DPI. A click on a label does nothing (it does
// not reach the picture).
HWND AboutDialog::addLabel(const wchar_t* text, RECT at96, int id, DWORD align) {
    return addControl(L"STATIC", text, WS_VISIBLE | SS_NOPREFIX | SS_NOTIFY | align, at96, id);
}

void AboutDialog::showModal() {
    SetWindowTextW(control(kVersionLabel), toWide(versionText_).c_str());
    fitVersionLabel();
    showModalUntilHidden(window(), mainWindow_);
}

void AboutDialog::paintPicture(HDC dc) const {
    RECT client{};
    GetClientRect(window(), &client);
    if (!drawPictureStretched(dc, picture_, client)) FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT AboutDialog::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            paintPicture(BeginPaint(window(), &ps));
            EndPaint(window(), &ps);
            return 0;
        }
        case WM_PRINTCLIENT:  // behind the links
            paintPicture(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_ERASEBKGND:
            return 1;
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
    return Window::handle(message, wParam, lParam);
}

}  // namespace kelvaro::win32
