/*
 * Draws the main window's status panel and its child windows at the window's DPI. The constructor
 * creates the panel, one ModeBox per schedule mode, the labels from StatusPanelItems inside their
 * boxes, the two today markers inside the second box, and a tooltip for those markers. Labels look
 * up their text colour in colors_, which the panel owns and each ModeBox reads by reference;
 * setLabelColor and addItem write it. Every child is registered with places() at its 96-DPI
 * rectangle. laidOut swaps the big digits' font when the DPI changes, and paint draws the frame
 * and caption band scaled from 96-DPI constants.
 */
#include "ui/win32/StatusPanel.h"

#include <commctrl.h>

#include "platform/windows/WideText.h"
#include "ui/win32/GreenLook.h"
#include "ui/win32/Texts.h"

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

// As DpiLayout keeps places: left, top, width, height.
RECT rectOf(Place at) {
    // Place fields are copied in order, so right holds the width and bottom holds the height. They
    // are not edges.
    return {at.left, at.top, at.width, at.height};
}

// The RECT's right and bottom go to CreateWindowExW as width and height, matching rectOf's
// packing.
HWND child(const wchar_t* kind, const wchar_t* text, DWORD style, RECT at, HWND parent) {
    return CreateWindowExW(0, kind, text, WS_CHILD | style, at.left, at.top, at.right, at.bottom,
                           parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

// A mode box: its background with a white rounded frame, and its labels' colours.
class StatusPanel::ModeBox : public Window {
public:
    // colors_ refers to the panel's map, so colours set later through setLabelColor reach labels
    // in every box.
    ModeBox(HWND panel, const std::map<HWND, COLORREF>& colors) : colors_(colors) {
        create({kBoxClass}, {WS_CHILD, 0, L"", panel, rectOf(kModeBoxPlace)});
    }

private:
    // Only WM_CTLCOLORSTATIC and WM_PAINT are handled here; everything else goes to the base
    // window.
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CTLCOLORSTATIC) {
            // For WM_CTLCOLORSTATIC, lParam is the label's HWND and wParam its DC. Labels with no
            // colour entry get black text.
            const auto color = colors_.find(reinterpret_cast<HWND>(lParam));
            SetTextColor(reinterpret_cast<HDC>(wParam),
                         color == colors_.end() ? RGB(0, 0, 0) : color->second);
            SetBkColor(reinterpret_cast<HDC>(wParam), kBoxBackground);
            // One brush is created on first use and shared by every box. It paints each label's
            // background in the box colour.
            static const HBRUSH background = CreateSolidBrush(kBoxBackground);
            return reinterpret_cast<LRESULT>(background);
        }
        if (message == WM_PAINT) {
            paint();
            return 0;
        }
        return Window::handle(message, wParam, lParam);
    }

    // The box paints all of its own client area, so nothing behind it shows through.
    void paint() {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(window(), &paint);
        RECT all{};
        GetClientRect(window(), &all);
        // The whole client area is filled with the panel background first, so the corners outside
        // the rounded frame blend into the panel.
        fillRect(dc, all, kPanelBackground);
        const HBRUSH inside = CreateSolidBrush(kBoxBackground);
        const HPEN frame = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
        SelectObject(dc, inside);
        SelectObject(dc, frame);
        // The frame starts at 1,1 so the 2-pixel pen is not clipped on the top and left edges.
        // Corner curves use an 8 by 8 ellipse.
        RoundRect(dc, 1, 1, all.right, all.bottom, 8, 8);
        EndPaint(window(), &paint);
        DeleteObject(inside);
        DeleteObject(frame);
    }

    const std::map<HWND, COLORREF>& colors_;
};

// The today marker: a green disc with a tick, or a grey one with a cross.
class StatusPanel::Marker : public Window {
public:
    // markers_[0] is created ticked and markers_[1] crossed; marker() relies on this order.
    Marker(HWND box, bool ticked) : ticked_(ticked) {
        create({kMarkerClass}, {WS_CHILD | SS_NOTIFY, 0, L"", box, rectOf(kTodayMarkerPlace)});
    }

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_PAINT) return Window::handle(message, wParam, lParam);
        paint();
        return 0;
    }

    // Every drawing coordinate below is in the kMarkerSize square. The map mode stretches it onto
    // the real client area.
    void paint() {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(window(), &paint);
        RECT size{};
        GetClientRect(window(), &size);  // drawn at 16 x 16, stretched to the window's DPI
        // Anisotropic mapping scales the x and y axes separately, so a non-square client would
        // stretch the disc into an ellipse.
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, kMarkerSize, kMarkerSize, nullptr);
        SetViewportExtEx(dc, size.right, size.bottom, nullptr);
        fillRect(dc, {0, 0, kMarkerSize, kMarkerSize}, kBoxBackground);
        const HBRUSH disc = CreateSolidBrush(ticked_ ? RGB(0x2e, 0x9d, 0x2e) : RGB(0xb0, 0xb0, 0xb0));
        const HPEN rim = CreatePen(PS_SOLID, 1, ticked_ ? RGB(0x17, 0x5a, 0x17) : RGB(0x80, 0x80, 0x80));
        const HPEN mark = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
        SelectObject(dc, disc);
        SelectObject(dc, rim);
        Ellipse(dc, 1, 1, kMarkerSize - 1, kMarkerSize - 1);
        SelectObject(dc, mark);
        if (ticked_) {
            // The tick's three points are logical units. With a 24-pixel client and a 16-unit
            // extent, (4, 8) lands at pixel (6, 12).
            const POINT tick[] = {{4, 8}, {7, 11}, {11, 5}};
            Polyline(dc, tick, 3);
        } else {
            MoveToEx(dc, 5, 5, nullptr);
            LineTo(dc, 11, 11);
            MoveToEx(dc, 11, 5, nullptr);
            LineTo(dc, 5, 11);
        }
        EndPaint(window(), &paint);
        for (HGDIOBJ object : {static_cast<HGDIOBJ>(disc), static_cast<HGDIOBJ>(rim),
                               static_cast<HGDIOBJ>(mark)})
            DeleteObject(object);
    }

    bool ticked_;
};

// The base window gets a 12-point normal text font. The digits font starts at 96 DPI and is
// replaced by laidOut at the real DPI.
StatusPanel::StatusPanel(HWND parent, int left, int top)
    : Window({12, FW_NORMAL}), digitsFont_(messageFontForDpi(USER_DEFAULT_SCREEN_DPI, 40, FW_BOLD)) {
    const RECT at{left, top, kWidth, kHeight};
    create({kPanelClass}, {WS_CHILD | WS_VISIBLE, 0, L"", parent, at});
    places().add(window(), at);
    // The boxes must exist before addItem runs, because each item is created as a child of
    // modeBox(item.mode).
    for (auto& box : boxes_) {
        box = std::make_unique<ModeBox>(window(), colors_);
        places().add(box->window(), rectOf(kModeBoxPlace));
    }
    for (const PanelItem& item : StatusPanelItems()) addItem(item);
    // Both markers live in the second box, which modeBox(2) returns. Index 0 is the ticked TodayOn
    // marker.
    for (int i = 0; i < 2; ++i) {
        markers_[i] = std::make_unique<Marker>(boxes_[1]->window(), i == 0);
        places().add(markers_[i]->window(), rectOf(kTodayMarkerPlace));
    }
    // The tooltip is owned by the panel and sits above other windows. TTS_ALWAYSTIP shows it even
    // when the panel's window is inactive.
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, TTS_ALWAYSTIP, 0, 0, 0, 0,
                               window(), nullptr, GetModuleHandleW(nullptr), nullptr);
    // The markers and the tooltip must both exist before this call, which registers one tool per
    // marker with an empty text.
    setMarkerHint(L"");
}

StatusPanel::~StatusPanel() {
    DeleteObject(digitsFont_);
}

// mode is 1-based, from 1 to kModeBoxCount; 0 or larger values are outside boxes_.
HWND StatusPanel::modeBox(int mode) const {
    return boxes_[mode - 1]->window();
}

// Any name other than TodayOn selects the crossed marker.
HWND StatusPanel::marker(TodayMarker name) const {
    return markers_[name == TodayMarker::TodayOn ? 0 : 1]->window();
}

// Digits, Colon and BigState items count as big. They get the digits font and kDigits colour, and
// they are kept in bigTexts_ so laidOut can refont them.
void StatusPanel::addItem(const PanelItem& item) {
    const bool big = item.kind == PanelItemKind::Digits || item.kind == PanelItemKind::Colon ||
                     item.kind == PanelItemKind::BigState;
    DWORD align = SS_LEFT;
    if (item.kind == PanelItemKind::Digits || item.kind == PanelItemKind::Colon) align = SS_CENTER;
    if (item.kind == PanelItemKind::BigState) align = SS_RIGHT;
    const RECT at = rectOf(item.at);
    const HWND label = places().add(child(L"STATIC", wtr(item.text).c_str(),
                                          WS_VISIBLE | SS_NOPREFIX | align, at,
                                          modeBox(item.mode)),
                                    at);
    // WM_SETFONT is sent without a redraw, because the label is not yet shown in a laid-out box.
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(big ? digitsFont_ : font()), FALSE);
    if (big) {
        colors_[label] = kDigits;
        bigTexts_.push_back(label);
    }
    // Only items that carry a label name can be changed later through setLabel and setLabelColor.
    if (item.label) labels_[*item.label] = label;
}

void StatusPanel::setCaption(const std::wstring& caption) {
    caption_ = caption;
    SetWindowTextW(window(), caption.c_str());  // the panel's accessible name
    // Only the caption band is invalidated, scaled to the current DPI, so the boxes are not
    // repainted.
    const RECT band{0, 0, scaledForDpi(kWidth, dpi()), scaledForDpi(kCaptionHeight, dpi())};
    InvalidateRect(window(), &band, TRUE);
}

void StatusPanel::showModeBox(int mode) {
    // Out-of-range modes are ignored. Mode 0 matches no box, so all boxes are hidden.
    if (mode < 0 || mode > kModeBoxCount) return;
    for (int box = 1; box <= kModeBoxCount; ++box)
        ShowWindow(modeBox(box), box == mode ? SW_SHOW : SW_HIDE);
}

// label(name) uses map::at, so a name with no registered item throws std::out_of_range.
void StatusPanel::setLabel(PanelLabel name, const std::wstring& text) {
    SetWindowTextW(label(name), text.c_str());
}

void StatusPanel::setLabelColor(PanelLabel name, COLORREF color) {
    // The colour is applied on the box's next WM_CTLCOLORSTATIC, which the invalidation triggers.
    colors_[label(name)] = color;
    InvalidateRect(label(name), nullptr, TRUE);
}

void StatusPanel::setMarkerHint(const std::wstring& hint) {
    // Tool tips break lines at CR LF only.
    std::wstring text;
    for (std::size_t i = 0; i < hint.size(); ++i) {
        text += hint[i];
        // A lone CR gets an LF added, so "a\rb" becomes "a\r\nb". Existing CR LF pairs and lone
        // LFs are left as they are.
        if (hint[i] == L'\r' && (i + 1 == hint.size() || hint[i + 1] != L'\n')) text += L'\n';
    }
    for (const auto& marker : markers_) {
        const HWND picture = marker->window();
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // TTF_IDISHWND makes uId the marker's HWND. TTF_SUBCLASS lets the tooltip watch that
        // marker's mouse messages itself.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = GetParent(picture);
        tool.uId = reinterpret_cast<UINT_PTR>(picture);
        tool.lpszText = text.data();
        // Deleting before adding replaces an existing tool's text. On the first call, the delete
        // simply finds no tool.
        SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // Setting a maximum width switches the tooltip to multiline mode, which the CR LF breaks need.
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 400);
}

void StatusPanel::placeMarker(TodayMarker name, int left, int top) {
    // The 96-DPI place is recorded so later layouts keep the new position. The window moves now at
    // the current DPI, keeping its size, shown and on top.
    places().moveTo(marker(name), {left, top});
    SetWindowPos(marker(name), HWND_TOP, scaledForDpi(left, dpi()), scaledForDpi(top, dpi()), 0, 0,
                 SWP_NOSIZE | SWP_SHOWWINDOW);
}

// The digits' font at `dpi`; the labels have the text font already.
void StatusPanel::laidOut(UINT dpi) {
    // The new font is set on every big label before the old one is deleted, so no label ever holds
    // a deleted font.
    const HFONT oldDigits = digitsFont_;
    digitsFont_ = messageFontForDpi(dpi, 40, FW_BOLD);
    for (HWND big : bigTexts_) SendMessageW(big, WM_SETFONT, reinterpret_cast<WPARAM>(digitsFont_), TRUE);
    DeleteObject(oldDigits);
    InvalidateRect(window(), nullptr, TRUE);
}

void StatusPanel::hideMarker(TodayMarker name) {
    ShowWindow(marker(name), SW_HIDE);
}

// Only WM_PAINT is drawn by the panel; all other messages go to the base window.
LRESULT StatusPanel::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return Window::handle(message, wParam, lParam);
    paint();
    return 0;
}

// The panel: background, frame and the caption band.
void StatusPanel::paint() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window(), &paint);
    const auto at = [this](int pixels96) { return scaledForDpi(pixels96, dpi()); };
    const int width = at(kWidth), height = at(kHeight), band = at(kCaptionHeight);
    // The whole client is filled with the border colour, and then everything but a 1-pixel edge is
    // refilled with the background. That leaves a 1-pixel frame.
    fillRect(dc, {0, 0, width, height}, kPanelBorder);
    fillRect(dc, {1, 1, width - 1, height - 1}, kPanelBackground);
    // The gradient runs from y = 1 to the scaled caption height, inside the frame.
    fillGradient(dc, {1, 1, width - 1, band}, kCaptionTop, kCaptionBottom);
    // The caption font is created for this paint at the current DPI and deleted once the old font
    // is selected back.
    const HFONT bold = messageFontForDpi(dpi(), 12, FW_BOLD);
    const HGDIOBJ old = SelectObject(dc, bold);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    // The caption text keeps a 7-pixel left margin and a 6-pixel right margin at 96 DPI, and is
    // centred vertically in the band.
    RECT text{at(7), 0, width - at(6), band};
    DrawTextW(dc, caption_.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(bold);
    EndPaint(window(), &paint);
}

}  // namespace kelvaro::win32
