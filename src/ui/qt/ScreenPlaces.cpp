/*
 * Converts between Qt rectangles and the core's ScreenRect, whose right and bottom edges are
 * exclusive. Finds the work area of the screen nearest a window's centre, feeds both to the core's
 * centring and offset rules, and applies the result to the widget.
 */
#include "ui/qt/ScreenPlaces.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <limits>

namespace kelvaro::qt {

namespace {

QRect toQRect(const ScreenRect& rect) {
    // Width is right minus left, so {10, 20, 110, 70} becomes a 100×50 QRect at (10, 20).
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// How far a point lies outside a rectangle, as the sum of both axes.
int distance(const QRect& area, const QPoint& point) {
    // QRect::right() is left+width-1, so the last column counts as inside, and any inside point
    // scores 0. Example: an area spanning x 0..99 and a point at x 120 give dx 21.
    const int dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
    const int dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
    return dx + dy;
}

// The frame's width on each side; nothing before the window's first show.
ScreenRect frameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

}  // namespace

ScreenRect toScreenRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QRect workAreaNear(const QRect& window) {
    const QPoint centre = window.center();
    // Starts from the primary screen, so with no screens listed the primary's work area or an
    // empty rectangle comes back. The strict less-than keeps the first screen on ties.
    const QScreen* nearest = QGuiApplication::primaryScreen();
    int best = std::numeric_limits<int>::max();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const int away = distance(screen->geometry(), centre);
        if (away < best) {
            best = away;
            nearest = screen;
        }
    }
    return nearest ? nearest->availableGeometry() : QRect();
}

void centreOver(QWidget& dialog, const QWidget* owner) {
    const bool ownerShown = owner && owner->isVisible() && !owner->isMinimized();
    const QRect area = ownerShown ? workAreaNear(owner->frameGeometry())
                                  : workAreaNear(dialog.frameGeometry());
    const QRect over = ownerShown ? owner->frameGeometry() : area;
    const ScreenRect client =
        centredOn(toScreenRect(over), {dialog.width(), dialog.height()},
                  withoutMargins(toScreenRect(area), frameMargins(dialog)));
    // setGeometry takes the client rectangle, which is why the frame margins were taken off the
    // work area.
    dialog.setGeometry(toQRect(client));
}

void placeOffsetFrom(QWidget& window, const QWidget& anchor, int offsetX, int offsetY) {
    const QRect frame = anchor.frameGeometry();
    const ScreenRect placed = offsetFrom(toScreenRect(frame), offsetX, offsetY,
                                         {window.width(), window.height()},
                                         toScreenRect(workAreaNear(frame)));
    window.move(placed.left, placed.top);
}

}  // namespace kelvaro::qt
