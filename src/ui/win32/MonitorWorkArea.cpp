/*
 * Maps a window rectangle to the work area of its monitor, falling back to the primary work area
 * when the monitor's information cannot be read.
 */
#include "ui/win32/MonitorWorkArea.h"

namespace kelvaro::win32 {

ScreenRect monitorWorkArea(const RECT& window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromRect(&window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        RECT area{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        return toScreenRect(area);
    }
    return toScreenRect(monitor.rcWork);
}

}  // namespace kelvaro::win32
