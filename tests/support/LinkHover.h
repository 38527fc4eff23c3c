#pragma once
// Looks at a link label as it is drawn: how much of it is red, with the mouse over it or not.
#include <QColor>
#include <QWindow>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace kelvaro {

inline int redPixels(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80) ++red;
        }
    }
    return red;
}

// The mouse to the window's top right corner, away from the widget, or from there onto the
// widget's middle. Through the window, so that widgets are told of the mouse entering and
// leaving; a widget is entered only when the mouse comes from another one.
inline void moveMouseAway(QWidget& widget) {
    QWidget* top = widget.window();
    QTest::mouseMove(top->windowHandle(), QPoint(top->width() - 2, 1));
}
inline void moveMouseOnto(QWidget& widget) {
    moveMouseAway(widget);
    QWidget* top = widget.window();
    QTest::mouseMove(top->windowHandle(), widget.mapTo(top, widget.rect().center()));
}

}  // namespace kelvaro
