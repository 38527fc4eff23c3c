#include "ui/win32/MessageBoxWindow.h"

#include <algorithm>
#include <vector>

#include "platform/windows/WideText.h"
#include "ui/win32/GreenLook.h"
#include "ui/win32/ModalLoop.h"

namespace kelvaro::win32 {

namespace {

constexpr int kMargin = 12, kIconSize = 32, kGap = 10, kTextMin = 260, kTextMax = 420;
constexpr int kButtonWidth = 75, kButtonHeight = 23;
constexpr int kTextId = 100;

struct BoxState {
    COLORREF textColor = 0;
    HFONT font = nullptr;
    int answer = IDCANCEL;  // closing the box by its close button or Escape
};

struct BoxButton {
    const wchar_t* caption;
    int id;
};

constexpr int kButtonGap = 8;

HFONT messageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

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

LRESULT CALLBACK boxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<BoxState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_CTLCOLORSTATIC:
            if (state && GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kTextId) {
                SetTextColor(reinterpret_cast<HDC>(wParam), state->textColor);
                SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            }
            break;
        case WM_DRAWITEM:
            drawGreenButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_COMMAND:
            if (state) state->answer = LOWORD(wParam);
            DestroyWindow(window);
            return 0;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerBoxClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = boxProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kMessageBoxClass;
    RegisterClassExW(&windowClass);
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

void addChild(HWND parent, const wchar_t* kind, const std::wstring& text, DWORD style, RECT at,
              int id, HFONT font) {
    const HWND child = CreateWindowExW(0, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                                       at.left, at.top, at.right, at.bottom, parent,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                       GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

HWND createBox(HWND owner, const MessageLook& look, const std::wstring& text,
               const std::vector<BoxButton>& buttons, BoxState& state) {
    registerBoxClass();
    const SIZE textSize = measureText(state.font, text);
    const int clientWidth = kMargin * 2 + kIconSize + kGap + textSize.cx;
    const int clientHeight = kMargin * 3 + textSize.cy + kButtonHeight;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    const POINT at = centredOver(owner, size);
    const HWND box = CreateWindowExW(WS_EX_DLGMODALFRAME, kMessageBoxClass,
                                     toWide(look.caption).c_str(), style, at.x, at.y, size.cx,
                                     size.cy, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (box == nullptr) return nullptr;
    SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));

    const HWND icon = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_ICON, kMargin,
                                      kMargin, kIconSize, kIconSize, box, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
    const HICON picture = LoadIconW(nullptr, iconName(look.icon));
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(picture), 0);
    addChild(box, L"STATIC", text, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL,
             {kMargin + kIconSize + kGap, kMargin, textSize.cx, textSize.cy}, kTextId, state.font);
    const int rowWidth = static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    int left = (clientWidth - rowWidth) / 2;
    for (const BoxButton& button : buttons) {
        const DWORD first = &button == &buttons.front() ? BS_DEFPUSHBUTTON : 0;
        addChild(box, L"BUTTON", button.caption, WS_TABSTOP | BS_OWNERDRAW | first,
                 {left, clientHeight - kMargin - kButtonHeight, kButtonWidth, kButtonHeight},
                 button.id, state.font);
        left += kButtonWidth + kButtonGap;
    }
    return box;
}

}  // namespace

std::wstring messageBoxText(const std::string& text) {
    const std::wstring wide = toWide(text);
    std::wstring shown;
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
    BoxState state{RGB(look.textColor.red, look.textColor.green, look.textColor.blue), messageFont()};
    const HWND box = createBox(owner, look, messageBoxText(text), buttons, state);
    if (box == nullptr) {
        DeleteObject(state.font);
        return IDCANCEL;
    }
    ShowWindow(box, SW_SHOW);
    SetFocus(GetDlgItem(box, buttons.front().id));
    runModalLoop(box, owner, [] { return false; });  // until a button destroys the box
    if (IsWindow(box)) DestroyWindow(box);  // the loop ended on the program's quit
    DeleteObject(state.font);
    return state.answer;
}

}  // namespace

void MessageBoxWindow::showMessageBox(const MessageLook& look, const std::string& text) {
    showBox(owner_, look, text, {{L"确定", IDOK}});
}

bool askQuestion(HWND owner, const std::string& caption, const std::string& text) {
    MessageLook look;
    look.caption = caption;
    look.icon = MessageIcon::Question;
    return showBox(owner, look, text, {{L"是", IDYES}, {L"否", IDNO}}) == IDYES;
}

}  // namespace kelvaro::win32
