/*
 * Builds the program's message box: a standard icon, plain wrapped text in the requested colour,
 * and one 确定 button that accepts, centred on a visible owner. MessageBoxView shows it in one of
 * two ways. It can run a modal loop and delete the box when that loop returns, or show it without
 * blocking and delete it when it is closed.
 */
#include "ui/mainwindow/MessageBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

namespace kelvaro {

namespace {

// Warning, like any value not listed, ends with the warning pixmap.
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
    // CR LF is replaced first so that it does not become two breaks; for example, "a\r\nb\rc"
    // becomes "a\nb\nc".
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QDialog* buildMessageBox(QWidget* owner, const MessageLook& look, const std::string& text) {
    auto* box = new QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    QDialog& dialog = *box;
    dialog.setObjectName(QStringLiteral("MsgDlg0"));
    dialog.setWindowTitle(QString::fromStdString(look.caption));
    dialog.setModal(true);

    auto* icon = new QLabel(&dialog);
    icon->setObjectName(QStringLiteral("MessageIcon"));
    icon->setPixmap(dialog.style()->standardIcon(standardIcon(look.icon)).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    auto* message = new QLabel(displayText(text), &dialog);
    message->setObjectName(QStringLiteral("MessageText"));
    // PlainText keeps markup in the message from being read as rich text.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setMinimumWidth(260);
    message->setMaximumWidth(420);
    // The colour's red, green and blue parts fill the three placeholders in order.
    message->setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3);")
                               .arg(look.textColor.red)
                               .arg(look.textColor.green)
                               .arg(look.textColor.blue));
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(message, 1);
    auto* column = new QVBoxLayout(&dialog);
    column->addLayout(row);
    column->addWidget(buttons);
    dialog.setAccessibleDescription(displayText(text));

    // The size is computed before centring so that rect() is the final size.
    dialog.adjustSize();
    // A hidden owner or no owner leaves the box where the window system places it.
    if (owner && owner->isVisible())
        dialog.move(owner->frameGeometry().center() - dialog.rect().center());
    return box;
}

}  // namespace

void MessageBoxView::showMessageBox(const MessageLook& look, const std::string& text) {
    // unique_ptr deletes the box once exec returns.
    std::unique_ptr<QDialog> dialog(buildMessageBox(owner_, look, text));
    dialog->exec();
}

void MessageBoxView::showWithoutWaiting(const MessageLook& look, const std::string& text) {
    QDialog* dialog = buildMessageBox(owner_, look, text);
    // Deleted when closed, since nothing here keeps hold of the pointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Undoes the setModal(true) from the builder, so other windows stay usable.
    dialog->setModal(false);
    dialog->show();
}

}  // namespace kelvaro
