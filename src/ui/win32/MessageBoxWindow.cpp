/*
 * Builds a modal message box sized to its wrapped text: an icon, the text and a centred row of
 * owner-drawn buttons, placed over its owner. showBox makes the BoxWindow, shows it, focuses the
 * first button and runs a modal loop until a button or closing destroys the window, then reads the
 * answer it kept. showMessageBox gives it one confirm button and askQuestion a yes and a no
 * button, counting only yes as true. messageBoxText evens out line breaks before the text is
 * measured and shown.
 */
#include "ui/win32/MessageBoxWindow.h"

#include <algorithm>
#include <vector>

#include "platform/windows/WideText.h"
#include "ui/win32/GreenLook.h"
#include "ui/win32/ModalLoop.h"
#include "ui/win32/Window.h"
#include "ui/win32/Texts.h"

namespace kelvaro::win32 {

namespace {

// Client-area pixels; the text column is between 260 and 420 wide and at least as tall as the
// icon.
constexpr int kMargin = 12, kIconSize = 32, kGap = 10, kTextMin = 260, kTextMax = 420;
constexpr int kButtonWidth = 75, kButtonHeight = 23;
constexpr int kTextId = 100;

struct BoxButton {
    const wchar_t* caption;
    int id;
};

constexpr int kButtonGap = 8;

// Warning, and any value not listed, falls through to IDI_WARNING.
LPCWSTR iconName(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Stop:
            return IDI_HAND;
        case MessageIcon::Information:
            return IDI_INFORMATION;
        case MessageIcon::Question:
            return IDI_QUESTION;
        case MessageIcon::Warning:
            break;
    }
    return IDI_WARNING;
}

// The text's size when wrapped within the widest allowed line.
SIZE measureText(HFONT font, const std::wstring& text) {
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    RECT box{0, 0, kTextMax, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {std::max<LONG>(box.right, kTextMin), std::max<LONG>(box.bottom, kIconSize)};
}

// The same style goes to create and to AdjustWindowRectEx, so the client area comes out at exactly
// the computed size.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The box: its icon, its text in the look's colour and its row of buttons; centred on its
// owner. A button or closing the box destroys it and gives the answer.
class BoxWindow : public Window {
public:
    BoxWindow(HWND owner, const MessageLook& look, const std::wstring& text,
              const std::vector<BoxButton>& buttons)
        : textColor_(RGB(look.textColor.red, look.textColor.green, look.textColor.blue)) {
        create({kMessageBoxClass, GetSysColorBrush(COLOR_BTNFACE)},
               {kStyle, WS_EX_DLGMODALFRAME, toWide(look.caption).c_str(), owner, {}});
        // When creation fails, no size or children are made, and showBox answers IDCANCEL.
        if (window() == nullptr) return;
        const SIZE textSize = measureText(font(), text);
        // For text at the minimum size: width 12·2+32+10+260 = 326 and height 12·3+32+23 = 91.
        const int clientWidth = kMargin * 2 + kIconSize + kGap + textSize.cx;
        const int clientHeight = kMargin * 3 + textSize.cy + kButtonHeight;
        RECT frame{0, 0, clientWidth, clientHeight};
        AdjustWindowRectEx(&frame, kStyle, FALSE, WS_EX_DLGMODALFRAME);
        const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
        const POINT at = centredOver(owner, size);
        SetWindowPos(window(), nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        addIcon(look.icon);
        addChild(L"STATIC", text, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL,
                 {kMargin + kIconSize + kGap, kMargin, textSize.cx, textSize.cy}, kTextId);
        addButtons(buttons, clientWidth, clientHeight);
    }
    int answer() const { return answer_; }

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_CTLCOLORSTATIC:
                // Only the text label takes the look's colour; the icon's static has identifier 0
                // and keeps the default drawing.
                if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != kTextId) break;
                SetTextColor(reinterpret_cast<HDC>(wParam), textColor_);
                SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            case WM_DRAWITEM:
                drawGreenButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
                return TRUE;
            case WM_COMMAND:
                // The pressed button's identifier, IDOK, IDYES or IDNO, becomes the answer before
                // the box is destroyed.
                answer_ = LOWORD(wParam);
                DestroyWindow(window());
                return 0;
            case WM_CLOSE:
                DestroyWindow(window());
                return 0;
        }
        return Window::handle(message, wParam, lParam);
    }

    // `at` is left, top, width and height.
    HWND addChild(const wchar_t* kind, const std::wstring& text, DWORD style, RECT at, int id) {
        // The child's identifier travels in the HMENU argument.
        const HWND child = CreateWindowExW(0, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                                           at.left, at.top, at.right, at.bottom, window(),
                                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                           GetModuleHandleW(nullptr), nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font()), FALSE);
        return child;
    }

    void addIcon(MessageIcon icon) {
        const HWND picture = addChild(L"STATIC", L"", SS_ICON, {kMargin, kMargin, kIconSize, kIconSize}, 0);
        SendMessageW(picture, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, iconName(icon))), 0);
    }

    void addButtons(const std::vector<BoxButton>& buttons, int clientWidth, int clientHeight) {
        // The row is centred: two buttons make 2·(75+8)−8 = 158 pixels, starting at (326−158)/2 =
        // 84; one button starts at (326−75)/2 = 125.
        const int rowWidth = static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
        int left = (clientWidth - rowWidth) / 2;
        for (const BoxButton& button : buttons) {
            const DWORD first = &button == &buttons.front() ? BS_DEFPUSHBUTTON : 0;
            addChild(L"BUTTON", button.caption, WS_TABSTOP | BS_OWNERDRAW | first,
                     {left, clientHeight - kMargin - kButtonHeight, kButtonWidth, kButtonHeight},
                     button.id);
            left += kButtonWidth + kButtonGap;
        }
    }

    COLORREF textColor_;
    int answer_ = IDCANCEL;  // closing the box by its close button or Escape
};

}  // namespace

std::wstring messageBoxText(const std::string& text) {
    const std::wstring wide = toWide(text);
    std::wstring shown;
    // For example a, CR, b, LF, c, CR LF, d gives a, b, c and d joined by CR LF; the bound check
    // keeps a trailing CR from reading past the end.
    for (std::size_t i = 0; i < wide.size(); ++i) {
        if (wide[i] == L'\r' || wide[i] == L'\n') {
            if (wide[i] == L'\r' && i + 1 < wide.size() && wide[i + 1] == L'\n') ++i;
            shown += L"\r\n";
        } else {
            shown += wide[i];
        }
    }
    return shown;
}

namespace {

// Modal: the owner is disabled while the box runs its own message loop.
int showBox(HWND owner, const MessageLook& look, const std::string& text,
            const std::vector<BoxButton>& buttons) {
    BoxWindow box(owner, look, messageBoxText(text), buttons);
    // A box that could not be created answers as if it had been closed.
    if (box.window() == nullptr) return IDCANCEL;
    ShowWindow(box.window(), SW_SHOW);
    // buttons must not be empty, as the first entry takes the focus; both callers pass at least
    // one.
    SetFocus(GetDlgItem(box.window(), buttons.front().id));
    runModalLoop(box.window(), owner, [] { return false; });  // until a button destroys the box
    return box.answer();  // the box is gone, or goes now when the loop ended on a quit
}

}  // namespace

void MessageBoxWindow::showMessageBox(const MessageLook& look, const std::string& text) {
    showBox(owner_, look, text, {{wtr("确定"), IDOK}});
}

bool askQuestion(HWND owner, const std::string& caption, const std::string& text) {
    MessageLook look;
    look.caption = caption;
    look.icon = MessageIcon::Question;
    // IDNO and IDCANCEL both count as false.
    return showBox(owner, look, text, {{wtr("是"), IDYES}, {wtr("否"), IDNO}}) == IDYES;
}

}  // namespace kelvaro::win32
