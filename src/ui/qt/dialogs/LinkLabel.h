#pragma once
// A link label: underlined text that turns red under the mouse and opens its address with
// the desktop's handler. A flat button underneath, so that the keyboard and screen readers
// can press it; keyboard focus shows as a grey shade, never as the hover red.
#include <QPushButton>
#include <QUrl>

#include "core/shared/ProgramLinks.h"

namespace kelvaro::qt {

inline constexpr const char* kLinkColour = "#0000ee";

class LinkLabel : public QPushButton {
    Q_OBJECT
public:
    // `colour` is the text's colour when the mouse is elsewhere.
    LinkLabel(const char* name, const QString& text, QUrl target, const QString& colour,
             QWidget* parent = nullptr);
    const QUrl& target() const { return target_; }

private:
    QUrl target_;
};

}  // namespace kelvaro::qt
