#include "ui/qt/dialogs/DialogKeyRoles.h"

namespace kelvaro::qt {

namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void applyDefaultButton(QDialog& dialog, SettingsDialog which) {
    const QString caption = qt(dialogKeys(which).enterPresses);
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(button->text() == caption);
    }
}

QPushButton* cancelButton(const QDialog& dialog, SettingsDialog which) {
    const QString caption = qt(dialogKeys(which).escapePresses);
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == caption) return button;
    return nullptr;
}

}  // namespace kelvaro::qt
