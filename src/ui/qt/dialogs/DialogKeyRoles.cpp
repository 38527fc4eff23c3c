/*
 * Matches a dialog's push buttons by their shown, translated caption against the captions the
 * core's key rule names for Enter and Escape, not by object name.
 */
#include "ui/qt/dialogs/DialogKeyRoles.h"
#include "ui/qt/Texts.h"

namespace kelvaro::qt {


void applyDefaultButton(QDialog& dialog, SettingsDialog which) {
    const QString caption = qtr(dialogKeys(which).enterPresses);
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(button->text() == caption);
    }
}

QPushButton* cancelButton(const QDialog& dialog, SettingsDialog which) {
    const QString caption = qtr(dialogKeys(which).escapePresses);
    // The first button whose caption matches; nullptr when no button carries the Escape caption.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == caption) return button;
    return nullptr;
}

}  // namespace kelvaro::qt
