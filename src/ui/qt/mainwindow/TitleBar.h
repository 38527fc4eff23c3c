/*
 * Declares the title bar widget, which creates and owns its control box, caption and two buttons,
 * forwards their clicks as signals, and keeps the drag state that its three mouse handlers share.
 */
#pragma once
// The skinned title bar: control box (opens the window menu), caption, minimise, close.
// Dragging it moves the window.
#include <QLabel>
#include <QPoint>
#include <QToolButton>
#include <QWidget>

namespace kelvaro::qt {

class TitleBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 26;
    explicit TitleBar(QWidget* window);

    void setCaption(const QString& caption);
    QToolButton* controlBox() const { return controlBox_; }
    QToolButton* minimizeButton() const { return minimize_; }
    QToolButton* closeButton() const { return close_; }

signals:
    void controlBoxClicked();
    void minimizeClicked();
    void closeClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QToolButton* makeButton(const QString& objectName, const QString& accessibleName);

    // The widget that a drag moves and whose icon the control box shows; it is also the bar's
    // parent.
    QWidget* window_;
    QToolButton* controlBox_;
    QLabel* caption_;
    QToolButton* minimize_;
    QToolButton* close_;
    // Cursor minus frame top-left at the press; only read while dragging_ is set.
    QPoint dragOffset_;
    bool dragging_ = false;
};

}  // namespace kelvaro::qt
