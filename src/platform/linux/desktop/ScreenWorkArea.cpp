/*
 * Reports the primary screen's available area, leaving out what panels and docks reserve, as left,
 * top, right and bottom edges.
 */
#include "platform/linux/desktop/ScreenWorkArea.h"

#include <QGuiApplication>
#include <QScreen>

namespace kelvaro {

ScreenRect ScreenWorkArea::workArea() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the result is a default-constructed rectangle.
    if (!screen) return {};
    const QRect area = screen->availableGeometry();
    // Right and bottom are one past the last pixel: left 0 and width 1920 give right 1920, where
    // QRect::right would give 1919.
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

}  // namespace kelvaro
