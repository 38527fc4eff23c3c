/*
 * Reports the primary work area, or the full primary screen when SPI_GETWORKAREA fails, as left,
 * top, right, bottom.
 */
#include "platform/windows/WindowsWorkArea.h"

#include <windows.h>

namespace kelvaro {

ScreenRect WindowsWorkArea::workArea() const {
    RECT area{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
        area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    return {area.left, area.top, area.right, area.bottom};
}

}  // namespace kelvaro
