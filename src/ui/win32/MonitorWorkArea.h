#pragma once
// The core's placement rules for Win32 windows: the work area of the monitor a window is on.
#include <windows.h>

#include "core/shared/ScreenPlacement.h"

namespace kelvaro::win32 {

inline ScreenRect toScreenRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// The work area of the monitor that holds most of `window`, else of the nearest one.
ScreenRect monitorWorkArea(const RECT& window);

}  // namespace kelvaro::win32
