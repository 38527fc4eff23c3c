/*
 * Shows a question box named PleaseARDg with 是 and 否 buttons, and returns true only when its modal
 * loop ends Accepted.
 */
#include "ui/dialogs/QuestionBox.h"

#include "ui/mainwindow/MessageBox.h"

namespace kelvaro {

bool askQuestion(QWidget* owner, const QString& caption, const QString& text) {
    MessageLook look;
    look.caption = caption.toStdString();
    look.icon = MessageIcon::Question;
    const auto dialog =
        buildMessageBox(owner, QStringLiteral("PleaseARDg"), look, text.toStdString(),
                        {{QStringLiteral("是"), QStringLiteral("YesButton"), true},
                         {QStringLiteral("否"), QStringLiteral("NoButton"), false}});
    return dialog->exec() == QDialog::Accepted;
}

}  // namespace kelvaro
