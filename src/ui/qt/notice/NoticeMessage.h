#pragma once
// The notice's message: the whole text, wrapped at word boundaries where it can and anywhere
// else (a long run of Latin letters has none), at the size the core's rule picks for it.
#include <QLabel>

namespace kelvaro::qt {

class NoticeMessage : public QLabel {
    Q_OBJECT
public:
    explicit NoticeMessage(QWidget* parent);
    // Sets the text and the largest font size at which it fits the label.
    void setMessage(const QString& text);

    // The height of `text` wrapped to `width` in `font`.
    static int wrappedHeight(const QString& text, const QFont& font, int width);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kelvaro::qt
