#include "ui/win32/StatusPanel.h"

#include <commctrl.h>

#include "platform/windows/WideText.h"
#include "ui/win32/GreenLook.h"

namespace kelvaro::win32 {

namespace {

constexpr int kCaptionHeight = kPanelCaptionHeight;
constexpr int kMarkerSize = kTodayMarkerSize;
const COLORREF kPanelBackground = RGB(0xf5, 0xfb, 0xf2);
const COLORREF kPanelBorder = RGB(0x2b, 0x6b, 0x2b);
const COLORREF kCaptionTop = RGB(0x5f, 0xb3, 0x5f);
const COLORREF kCaptionBottom = RGB(0x2b, 0x7a, 0x2b);
const COLORREF kBoxBackground = RGB(0xe3, 0xf1, 0xdc);
const COLORREF kDigits = RGB(0x1b, 0x5e, 0x20);

constexpr const wchar_t* kPanelClass = L"KelvaroStatusPanel";
constexpr const wchar_t* kBoxClass = L"KelvaroModeBox";
constexpr const wchar_t* kMarkerClass = L"KelvaroTodayMarker";

void fill(HDC dc, RECT box, COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

// The today marker: a green disc with a tick, or a grey one with a cross.
LRESULT CALLBACK markerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    RECT size{};
    GetClientRect(window, &size);  // drawn at 16 x 16, stretched to the window's DPI
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, kMarkerSize, kMarkerSize, nullptr);
    SetViewportExtEx(dc, size.right, size.bottom, nullptr);
    const bool enabled = GetWindowLongPtrW(window, GWLP_USERDATA) != 0;
    fill(dc, {0, 0, kMarkerSize, kMarkerSize}, kBoxBackground);
    const HBRUSH disc = CreateSolidBrush(enabled ? RGB(0x2e, 0x9d, 0x2e) : RGB(0xb0, 0xb0, 0xb0));
    const HPEN rim = CreatePen(PS_SOLID, 1, enabled ? RGB(0x17, 0x5a, 0x17) : RGB(0x80, 0x80, 0x80));
    const HPEN mark = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
    SelectObject(dc, disc);
    SelectObject(dc, rim);
    Ellipse(dc, 1, 1, kMarkerSize - 1, kMarkerSize - 1);
    SelectObject(dc, mark);
    if (enabled) {
        const POINT tick[] = {{4, 8}, {7, 11}, {11, 5}};
        Polyline(dc, tick, 3);
    } else {
        MoveToEx(dc, 5, 5, nullptr);
        LineTo(dc, 11, 11);
        MoveToEx(dc, 11, 5, nullptr);
        LineTo(dc, 5, 11);
    }
    EndPaint(window, &paint);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(disc), static_cast<HGDIOBJ>(rim), static_cast<HGDIOBJ>(mark)})
        DeleteObject(object);
    return 0;
}

void registerClass(const wchar_t* name, WNDPROC proc) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

HWND child(const wchar_t* kind, const wchar_t* text, DWORD style, RECT at, HWND parent) {
    return CreateWindowExW(0, kind, text, WS_CHILD | style, at.left, at.top, at.right, at.bottom,
                           parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

StatusPanel::StatusPanel(HWND parent, int left, int top)
    : textFont_(messageFontForDpi(USER_DEFAULT_SCREEN_DPI, 12, FW_NORMAL)),
      digitsFont_(messageFontForDpi(USER_DEFAULT_SCREEN_DPI, 40, FW_BOLD)) {
    registerClass(kPanelClass, panelProc);
    registerClass(kBoxClass, boxProc);
    registerClass(kMarkerClass, markerProc);
    window_ = places_.add(child(kPanelClass, L"", WS_VISIBLE, {left, top, kWidth, kHeight}, parent),
                          {left, top, kWidth, kHeight});
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    for (int mode = 1; mode <= kModeBoxCount; ++mode) addBox(mode);
    for (const PanelItem& item : StatusPanelItems()) addItem(item);
    addTodayMarkers();
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, TTS_ALWAYSTIP, 0, 0, 0, 0,
                               window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    setMarkerHint(L"");
}

StatusPanel::~StatusPanel() {
    DeleteObject(textFont_);
    DeleteObject(digitsFont_);
}

RECT StatusPanel::rectOf(Place at) {
    return {at.left, at.top, at.width, at.height};
}

HWND StatusPanel::addBox(int mode) {
    const RECT at = rectOf(kModeBoxPlace);
    const HWND box = places_.add(child(kBoxClass, L"", 0, at, window_), at);
    SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    boxes_[mode - 1] = box;
    return box;
}

void StatusPanel::addItem(const PanelItem& item) {
    const bool big = item.kind == PanelItemKind::Digits || item.kind == PanelItemKind::Colon ||
                     item.kind == PanelItemKind::BigState;
    DWORD align = SS_LEFT;
    if (item.kind == PanelItemKind::Digits || item.kind == PanelItemKind::Colon) align = SS_CENTER;
    if (item.kind == PanelItemKind::BigState) align = SS_RIGHT;
    const RECT at = rectOf(item.at);
    const HWND label = places_.add(child(L"STATIC", toWide(item.text).c_str(),
                                         WS_VISIBLE | SS_NOPREFIX | align, at,
                                         boxes_[item.mode - 1]),
                                   at);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(big ? digitsFont_ : textFont_), FALSE);
    if (big) {
        colors_[label] = kDigits;
        bigTexts_.push_back(label);
    }
    if (item.label) labels_[*item.label] = label;
}

void StatusPanel::addTodayMarkers() {
    for (int i = 0; i < 2; ++i) {
        const RECT at = rectOf(kTodayMarkerPlace);
        markers_[i] = places_.add(child(kMarkerClass, L"", SS_NOTIFY, at, boxes_[1]), at);
        SetWindowLongPtrW(markers_[i], GWLP_USERDATA, i == 0);
    }
}

void StatusPanel::setCaption(const std::wstring& caption) {
    caption_ = caption;
    SetWindowTextW(window_, caption.c_str());  // the panel's accessible name
    const RECT band{0, 0, scaledForDpi(kWidth, dpi_), scaledForDpi(kCaptionHeight, dpi_)};
    InvalidateRect(window_, &band, TRUE);
}

void StatusPanel::showModeBox(int mode) {
    if (mode < 0 || mode > 4) return;
    for (int i = 0; i < 4; ++i) ShowWindow(boxes_[i], i + 1 == mode ? SW_SHOW : SW_HIDE);
}

void StatusPanel::setLabel(PanelLabel name, const std::wstring& text) {
    SetWindowTextW(label(name), text.c_str());
}

void StatusPanel::setLabelColor(PanelLabel name, COLORREF color) {
    colors_[label(name)] = color;
    InvalidateRect(label(name), nullptr, TRUE);
}

void StatusPanel::setMarkerHint(const std::wstring& hint) {
    // Tool tips break lines at CR LF only.
    std::wstring text;
    for (std::size_t i = 0; i < hint.size(); ++i) {
        text += hint[i];
        if (hint[i] == L'\r' && (i + 1 == hint.size() || hint[i + 1] != L'\n')) text += L'\n';
    }
    for (HWND picture : markers_) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = GetParent(picture);
        tool.uId = reinterpret_cast<UINT_PTR>(picture);
        tool.lpszText = text.data();
        SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 400);
}

void StatusPanel::placeMarker(TodayMarker name, int left, int top) {
    places_.moveTo(marker(name), {left, top});
    SetWindowPos(marker(name), HWND_TOP, scaledForDpi(left, dpi_), scaledForDpi(top, dpi_), 0, 0,
                 SWP_NOSIZE | SWP_SHOWWINDOW);
}

void StatusPanel::layout(UINT dpi) {
    dpi_ = dpi;
    const HFONT oldText = textFont_, oldDigits = digitsFont_;
    textFont_ = messageFontForDpi(dpi, 12, FW_NORMAL);
    digitsFont_ = messageFontForDpi(dpi, 40, FW_BOLD);
    places_.place(dpi, textFont_);
    for (HWND big : bigTexts_) SendMessageW(big, WM_SETFONT, reinterpret_cast<WPARAM>(digitsFont_), TRUE);
    DeleteObject(oldText);
    DeleteObject(oldDigits);
    InvalidateRect(window_, nullptr, TRUE);
}

void StatusPanel::hideMarker(TodayMarker name) {
    ShowWindow(marker(name), SW_HIDE);
}

// The panel: background, frame and the caption band.
LRESULT CALLBACK StatusPanel::panelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<StatusPanel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message != WM_PAINT || self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    const auto scaled = [self](int pixels) { return scaledForDpi(pixels, self->dpi_); };
    const int width = scaled(kWidth), height = scaled(kHeight), band = scaled(kCaptionHeight);
    fill(dc, {0, 0, width, height}, kPanelBorder);
    fill(dc, {1, 1, width - 1, height - 1}, kPanelBackground);
    TRIVERTEX corners[] = {{1, 1, static_cast<COLOR16>(GetRValue(kCaptionTop) << 8),
                            static_cast<COLOR16>(GetGValue(kCaptionTop) << 8),
                            static_cast<COLOR16>(GetBValue(kCaptionTop) << 8), 0},
                           {width - 1, band,
                            static_cast<COLOR16>(GetRValue(kCaptionBottom) << 8),
                            static_cast<COLOR16>(GetGValue(kCaptionBottom) << 8),
                            static_cast<COLOR16>(GetBValue(kCaptionBottom) << 8), 0}};
    GRADIENT_RECT gradient{0, 1};
    GradientFill(dc, corners, 2, &gradient, 1, GRADIENT_FILL_RECT_V);
    const HFONT bold = messageFontForDpi(self->dpi_, 12, FW_BOLD);
    const HGDIOBJ old = SelectObject(dc, bold);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT text{scaled(7), 0, width - scaled(6), band};
    DrawTextW(dc, self->caption_.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(bold);
    EndPaint(window, &paint);
    return 0;
}

// A mode box: its background with a white rounded frame, and its labels' colours.
LRESULT CALLBACK StatusPanel::boxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<StatusPanel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_CTLCOLORSTATIC && self != nullptr) {
        const auto color = self->colors_.find(reinterpret_cast<HWND>(lParam));
        SetTextColor(reinterpret_cast<HDC>(wParam), color == self->colors_.end() ? RGB(0, 0, 0) : color->second);
        SetBkColor(reinterpret_cast<HDC>(wParam), kBoxBackground);
        static const HBRUSH background = CreateSolidBrush(kBoxBackground);
        return reinterpret_cast<LRESULT>(background);
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(window, &paint);
        RECT all{};
        GetClientRect(window, &all);
        fill(dc, all, kPanelBackground);
        const HBRUSH inside = CreateSolidBrush(kBoxBackground);
        const HPEN frame = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
        SelectObject(dc, inside);
        SelectObject(dc, frame);
        RoundRect(dc, 1, 1, all.right, all.bottom, 8, 8);
        EndPaint(window, &paint);
        DeleteObject(inside);
        DeleteObject(frame);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kelvaro::win32
