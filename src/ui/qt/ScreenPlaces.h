#pragma once
// The core's placement rules for Qt windows: the work area of the monitor a window is on,
// and the dialogs and the run list placed inside it.
#include <QRect>
#include <QWidget>

#include "core/shared/ScreenPlacement.h"

namespace kelvaro::qt {

// The work area of the screen that holds the centre of `window`, else of the nearest one.
QRect workAreaNear(const QRect& window);
ScreenRect toScreenRect(const QRect& rect);

// Centres a dialog on its owner (on the work area while the owner is hidden), its frame
// inside the work area. The client area is what is centred: before a window's first show
// its frame is not known yet, and centring the frame would place it lower the first time.
void centreOver(QWidget& dialog, const QWidget* owner);
// A frameless window with its corner offset from the anchor's frame, inside the work area.
void placeOffsetFrom(QWidget& window, const QWidget& anchor, int offsetX, int offsetY);

}  // namespace kelvaro::qt
