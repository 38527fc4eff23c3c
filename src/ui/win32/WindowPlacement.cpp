#include "ui/win32/WindowPlacement.h"

#include "platform/windows/WideText.h"
#include "ui/win32/MonitorWorkArea.h"

namespace kelvaro::win32 {

std::string WindowPlacement::caption() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window_, text.data(), static_cast<int>(text.size()))));
    return toUtf8(text);
}

RECT WindowPlacement::normal() const {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(window_, &placement);
    return placement.rcNormalPosition;
}

void WindowPlacement::setNormal(const RECT& place) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(window_, &placement);
    placement.rcNormalPosition = place;
    // Only the place changes here; showing is the start-up's business.
    placement.showCmd = IsWindowVisible(window_) ? placement.showCmd : SW_HIDE;
    SetWindowPlacement(window_, &placement);
}

int WindowPlacement::windowState() const {
    if (IsIconic(window_)) return 1;
    if (IsZoomed(window_)) return 2;
    return 0;
}

void WindowPlacement::setLeft(int left) {
    RECT place = normal();
    OffsetRect(&place, left - place.left, 0);
    setNormal(place);
}

void WindowPlacement::setTop(int top) {
    RECT place = normal();
    OffsetRect(&place, 0, top - place.top);
    setNormal(place);
}

void WindowPlacement::setWidth(int width) {
    RECT place = normal();
    place.right = place.left + width;
    setNormal(place);
}

void WindowPlacement::setHeight(int height) {
    RECT place = normal();
    place.bottom = place.top + height;
    setNormal(place);
}

// The normal place is kept in workspace coordinates, whose 0,0 is the corner of the primary
// monitor's work area (a taskbar at the top or left moves it off the screen's corner).
ScreenRect WindowPlacement::workArea() const {
    const ScreenRect primary = monitorWorkArea(RECT{0, 0, 1, 1});
    RECT place = normal();
    OffsetRect(&place, primary.left, primary.top);
    const ScreenRect area = monitorWorkArea(place);
    return {area.left - primary.left, area.top - primary.top, area.right - primary.left,
            area.bottom - primary.top};
}

void WindowPlacement::setWindowState(int state) {
    if (!IsWindowVisible(window_)) {  // a hidden window keeps hiding until it is first shown
        stateAtFirstShow_ = state;
        return;
    }
    ShowWindow(window_, state == 1 ? SW_MINIMIZE : state == 2 ? SW_MAXIMIZE : SW_RESTORE);
}

}  // namespace kelvaro::win32
