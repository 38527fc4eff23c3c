/*
 * Builds the window's own title bar: a control-box button showing the window icon, a caption label
 * that takes the spare width, and minimise and close buttons whose icons are painted at run time.
 * The buttons only re-emit their clicks as the bar's signals, and whoever connects to those
 * signals acts on them. A left press starts a move. The window system carries out the move when it
 * accepts it; otherwise the press, move and release handlers follow the drag by hand through
 * shared drag state.
 */
#include "ui/qt/mainwindow/TitleBar.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>


namespace kelvaro::qt {

namespace {

enum class Glyph { Minimize, Close };

// Paints a 12 by 12 white glyph on a transparent pixmap with a 2-pixel round-capped pen: one
// horizontal stroke near the bottom for minimise, two crossing diagonals for close.
QIcon glyphIcon(Glyph glyph) {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    if (glyph == Glyph::Minimize) {
        p.drawLine(2, 9, 10, 9);
    } else {
        p.drawLine(2, 2, 10, 10);
        p.drawLine(10, 2, 2, 10);
    }
    return QIcon(pixmap);
}

}  // namespace

TitleBar::TitleBar(QWidget* window) : QWidget(window), window_(window) {
    setObjectName(QStringLiteral("TitleBar"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(kHeight);

    controlBox_ = makeButton(QStringLiteral("TitleControlBox"), QStringLiteral("窗口菜单"));
    controlBox_->setIcon(window->windowIcon());  // drawn once, by the window
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("TitleCaption"));
    minimize_ = makeButton(QStringLiteral("TitleMinimizeButton"), QStringLiteral("最小化"));
    minimize_->setIcon(glyphIcon(Glyph::Minimize));
    close_ = makeButton(QStringLiteral("TitleCloseButton"), QStringLiteral("关闭"));
    close_->setIcon(glyphIcon(Glyph::Close));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    row->addWidget(controlBox_);
    // Stretch 1 gives the caption all the spare width, which pushes the minimise and close buttons
    // to the right edge.
    row->addWidget(caption_, 1);
    row->addWidget(minimize_);
    row->addWidget(close_);

    connect(controlBox_, &QToolButton::clicked, this, &TitleBar::controlBoxClicked);
    connect(minimize_, &QToolButton::clicked, this, &TitleBar::minimizeClicked);
    connect(close_, &QToolButton::clicked, this, &TitleBar::closeClicked);
}

QToolButton* TitleBar::makeButton(const QString& objectName, const QString& accessibleName) {
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    button->setFixedSize(22, 20);
    button->setIconSize(QSize(16, 16));
    // Tab focus only, so a click on a button does not take the focus away from the window's
    // content.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void TitleBar::setCaption(const QString& caption) {
    caption_->setText(caption);
    // The bar's accessible name follows the caption, so accessibility tools see the window's title
    // on the bar itself.
    setAccessibleName(caption);
}

// The window manager moves the window when it can; without one we move it ourselves.
void TitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    QWindow* handle = window_->windowHandle();
    if (handle && handle->startSystemMove()) return;
    dragging_ = true;
    // Example: a press at global (500,300) with the frame's top-left at (400,280) gives an offset
    // of (100,20); a move to (600,350) then puts the frame at (500,330).
    dragOffset_ = event->globalPosition().toPoint() - window_->frameGeometry().topLeft();
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) window_->move(event->globalPosition().toPoint() - dragOffset_);
}

void TitleBar::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}

}  // namespace kelvaro::qt
