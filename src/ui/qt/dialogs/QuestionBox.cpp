/*
 * Builds a message box with the question icon and the buttons "是" and "否" and runs it modally,
 * answering true only when it ends Accepted.
 */
#include "ui/qt/dialogs/QuestionBox.h"

#include "ui/qt/mainwindow/MessageBoxWindow.h"
#include "ui/qt/Texts.h"

namespace kelvaro::qt {

bool askQuestion(QWidget* owner, const QString& caption, const QString& text) {
    MessageLook look;
    look.caption = caption.toStdString();
    look.icon = MessageIcon::Question;
    const auto dialog =
        buildMessageBox(owner, QStringLiteral("QuestionBox"), look, text.toStdString(),
                        {{qtr("是"), QStringLiteral("YesButton"), true},
                         {qtr("否"), QStringLiteral("NoButton"), false}});
    return dialog->exec() == QDialog::Accepted;
}

}  // namespace kelvaro::qt
