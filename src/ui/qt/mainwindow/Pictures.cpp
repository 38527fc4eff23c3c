/*
 * Paints the program icon and the today markers with QPainter into transparent pixmaps. The icon's
 * coordinates are fractions of its size, so each size is drawn afresh, while the markers are fixed
 * 16-pixel drawings.
 */
#include "ui/qt/mainwindow/Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace kelvaro::qt {

namespace {

// A green clock face with a power sign for the hands.
QPixmap drawProgramIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // The gradient centre sits above and left of the middle: at 32 pixels it is at (12.8, 11.2)
    // with radius 19.2.
    QRadialGradient face(s * 0.4, s * 0.35, s * 0.6);
    face.setColorAt(0, QColor(0x9b, 0xe0, 0x8c));
    face.setColorAt(1, QColor(0x2b, 0x7a, 0x2b));
    p.setBrush(face);
    p.setPen(QPen(QColor(0x17, 0x4d, 0x17), s / 16));
    // The face is inset by 6% on each side; at 32 pixels the rim pen is 2 wide and the circle
    // 28.16 across.
    p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
    QPen mark(Qt::white, s / 10, Qt::SolidLine, Qt::RoundCap);
    p.setPen(mark);
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree; the negative span draws the arc clockwise from 125
    // degrees.
    p.drawArc(QRectF(s * 0.28, s * 0.28, s * 0.44, s * 0.44), 125 * 16, -250 * 16);
    // The bar runs down the centre from 20% to 48% of the height.
    p.drawLine(QPointF(s * 0.5, s * 0.2), QPointF(s * 0.5, s * 0.48));
    return pixmap;
}

}  // namespace

QIcon programIcon() {
    QIcon icon;
    // Several sizes let Qt pick the nearest for the title bar, taskbar or tray.
    for (int size : {16, 22, 24, 32, 48, 64}) icon.addPixmap(drawProgramIcon(size));
    return icon;
}

QPixmap todayMarker(bool enabled) {
    constexpr int kSize = 16;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(enabled ? QColor(0x2e, 0x9d, 0x2e) : QColor(0xb0, 0xb0, 0xb0));
    p.setPen(QPen(enabled ? QColor(0x17, 0x5a, 0x17) : QColor(0x80, 0x80, 0x80), 1));
    // The 1.5 inset keeps the 1-pixel outline inside the 16-pixel square.
    p.drawEllipse(QRectF(1.5, 1.5, kSize - 3, kSize - 3));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (enabled) {
        QPainterPath tick;
        // The tick's three points, in 16-pixel coordinates.
        tick.moveTo(4.5, 8.5);
        tick.lineTo(7, 11);
        tick.lineTo(11.5, 5.5);
        p.drawPath(tick);
    } else {
        // A cross from 5.5 to 10.5 on both axes.
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    }
    return pixmap;
}

}  // namespace kelvaro::qt
