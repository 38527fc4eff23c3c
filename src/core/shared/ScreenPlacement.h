#pragma once
// Where the program puts its windows, the same on every system: every window it places (a
// dialog over the main window, the run list beside the task settings dialog, the restored
// main window) lies inside the work area of the monitor it is on, and a wanted offset is
// kept wherever it fits. Rectangles are in screen pixels, right and bottom exclusive.
#include "platform/WorkArea.h"

namespace kelvaro {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The run list's top-left from the task settings dialog's, at 96 DPI.
inline constexpr int kRunListOffsetX = 191;
inline constexpr int kRunListOffsetY = -102;

// `window` moved by the least distance that puts it inside `area`, each axis on its own;
// one larger than the area keeps its left and top edges there, so that its caption can
// still be reached.
ScreenRect keptInside(ScreenRect window, ScreenRect area);

// A window of `size` centred on `owner`, inside `area`.
ScreenRect centredOn(ScreenRect owner, ScreenSize size, ScreenRect area);

// A window of `size` whose top-left lies `offsetX`, `offsetY` from the anchor's top-left
// where that fits, inside `area`.
ScreenRect offsetFrom(ScreenRect anchor, int offsetX, int offsetY, ScreenSize size,
                      ScreenRect area);

// `area` without a window frame's margins: a client area kept inside it keeps the whole
// frame inside `area`.
ScreenRect withoutMargins(ScreenRect area, ScreenRect margins);

}  // namespace kelvaro
