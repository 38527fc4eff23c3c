/*
 * Builds the program's message boxes as QDialogs: an icon and word-wrapped plain text side by side
 * above a button row, fixed to the size of their contents and centred over the owner.
 * MessageBoxWindow always builds a box with one accepting OK button. showMessageBox runs it
 * modally and destroys it when exec returns, while showWithoutWaiting hands it to Qt with
 * WA_DeleteOnClose and returns at once.
 */
#include "ui/qt/mainwindow/MessageBoxWindow.h"
#include "ui/qt/Texts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

#include "ui/qt/ScreenPlaces.h"

namespace kelvaro::qt {

namespace {

// Warning, and any value not listed, falls through to the warning icon.
QStyle::StandardPixmap standardIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Stop:
            return QStyle::SP_MessageBoxCritical;
        case MessageIcon::Information:
            return QStyle::SP_MessageBoxInformation;
        case MessageIcon::Question:
            return QStyle::SP_MessageBoxQuestion;
        case MessageIcon::Warning:
            break;
    }
    return QStyle::SP_MessageBoxWarning;
}

// A lone CR is a line break in the program's own messages.
QString displayText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    // CRLF is replaced first so that it becomes one break: "a\r\nb" gives "a\nb", whereas
    // replacing CR first would give "a\n\nb".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

}  // namespace

std::unique_ptr<QDialog> buildMessageBox(QWidget* owner, const QString& objectName,
                                         const MessageLook& look, const std::string& text,
                                         const std::vector<BoxButton>& buttons) {
    // A box keeps the size of its text: no resizing, no maximise button.
    auto dialog = std::make_unique<QDialog>(
        owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(QString::fromStdString(look.caption));
    // Modal by default; showWithoutWaiting turns this off again.
    dialog->setModal(true);

    auto* icon = new QLabel(dialog.get());
    icon->setObjectName(QStringLiteral("MessageIcon"));
    // The icon comes from the dialog's own style, drawn at 32 by 32 pixels.
    icon->setPixmap(dialog->style()->standardIcon(standardIcon(look.icon)).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    auto* message = new QLabel(displayText(text), dialog.get());
    message->setObjectName(QStringLiteral("MessageText"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    // Text wraps at 420 pixels at most, and a short text still gets 260 pixels of width.
    message->setMinimumWidth(260);
    message->setMaximumWidth(420);
    message->setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3);")
                               .arg(look.textColor.red)
                               .arg(look.textColor.green)
                               .arg(look.textColor.blue));
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* row = new QDialogButtonBox(dialog.get());
    for (const BoxButton& button : buttons) {
        QPushButton* push =
            row->addButton(button.caption, button.accepts ? QDialogButtonBox::AcceptRole
                                                          : QDialogButtonBox::RejectRole);
        push->setObjectName(button.objectName);
        // Pointer comparison: only the first button is the default, so Enter presses it.
        push->setDefault(&button == &buttons.front());
    }
    QObject::connect(row, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
    QObject::connect(row, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);

    auto* line = new QHBoxLayout;
    line->addWidget(icon);
    line->addWidget(message, 1);
    auto* column = new QVBoxLayout(dialog.get());
    // The layout fixes the dialog at its size hint, so the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(line);
    column->addWidget(row);
    dialog->setAccessibleDescription(displayText(text));

    // The size is settled before centring, so centreOver works from the final size.
    dialog->adjustSize();
    centreOver(*dialog, owner);
    return dialog;
}

namespace {

std::unique_ptr<QDialog> buildMsgDlg0(QWidget* owner, const MessageLook& look,
                                      const std::string& text) {
    // A single button, accepting by the BoxButton default.
    return buildMessageBox(owner, QStringLiteral("MessageBox"), look, text,
                           {{qtr("确定"), QStringLiteral("OkButton")}});
}

}  // namespace

void MessageBoxWindow::showMessageBox(const MessageLook& look, const std::string& text) {
    // The temporary unique_ptr lives until the end of the full expression, so the dialog is
    // destroyed right after exec returns.
    buildMsgDlg0(owner_, look, text)->exec();
}

void MessageBoxWindow::showWithoutWaiting(const MessageLook& look, const std::string& text) {
    // Released from the unique_ptr, which would otherwise delete it at once; WA_DeleteOnClose
    // deletes it when it closes.
    QDialog* dialog = buildMsgDlg0(owner_, look, text).release();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->show();
}

}  // namespace kelvaro::qt
