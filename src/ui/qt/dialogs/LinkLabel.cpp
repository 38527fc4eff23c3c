/*
 * Sets up a flat push button styled as a link: the caller's colour fills %1 in the style sheet,
 * hover turns the text red, focus adds a grey shade, and a click hands the stored address to
 * QDesktopServices.
 */
#include "ui/qt/dialogs/LinkLabel.h"

#include <QDesktopServices>

namespace kelvaro::qt {

LinkLabel::LinkLabel(const char* name, const QString& text, QUrl target, const QString& colour,
                   QWidget* parent)
    : QPushButton(text, parent), target_(std::move(target)) {
    setObjectName(name);
    // The visible text doubles as the name screen readers announce.
    setAccessibleName(text);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QString("QPushButton { color: %1; background: transparent; padding: 0px;"
                          " border: none; min-height: 0px; text-align: left;"
                          " text-decoration: underline; }"
                          "QPushButton:focus { background: rgba(128, 128, 128, 70); }"
                          "QPushButton:hover { color: red; }")
                      .arg(colour));
    connect(this, &QPushButton::clicked, this, [this] { QDesktopServices::openUrl(target_); });
}

}  // namespace kelvaro::qt
