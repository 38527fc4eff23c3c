/*
 * Sizes and draws the notice text with one shared layout routine, so the height measured while
 * choosing a font size comes from the same wrapping that is later painted.
 */
#include "ui/qt/notice/NoticeMessage.h"

#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include "core/actions/NoticeText.h"

namespace kelvaro::qt {

namespace {

// Lines of `width` from the top; returns the height they take.
int layOut(QTextLayout& layout, int width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    // Rounded up, so a block 40.2 pixels tall counts as 41 and is never clipped.
    return qCeil(height);
}

}  // namespace

NoticeMessage::NoticeMessage(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

int NoticeMessage::wrappedHeight(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    return layOut(layout, width);
}

void NoticeMessage::setMessage(const QString& text) {
    QFont sized = font();
    // The core rule asks for heights at trial pixel sizes, and the lambda measures each one at the
    // label's current width, so the geometry must be set before this call. The returned size is
    // applied afterwards, whichever trial ran last.
    sized.setPixelSize(NoticeMessagePixelSize([&](int pixels) {
        sized.setPixelSize(pixels);
        return wrappedHeight(text, sized, width());
    }));
    setFont(sized);
    setText(text);
}

void NoticeMessage::paintEvent(QPaintEvent*) {
    QTextLayout layout(text(), font());
    layOut(layout, width());
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    layout.draw(&painter, QPointF(0, 0));
}

}  // namespace kelvaro::qt
