#pragma once
// The main window's pictures, drawn here rather than shipped as files.
#include <QIcon>
#include <QPixmap>

namespace kelvaro::qt {

QIcon programIcon();  // window and tray
// The weekly table's today marker: a chosen day (enabled) or a free one.
QPixmap todayMarker(bool enabled);

}  // namespace kelvaro::qt
