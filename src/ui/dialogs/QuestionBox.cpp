#include "ui/dialogs/QuestionBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kelvaro {

bool askQuestion(QWidget* owner, const QString& caption, const QString& text) {
    QDialog dialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    dialog.setObjectName("PleaseARDg");
    dialog.setWindowTitle(caption);
    dialog.setModal(true);

    auto* icon = new QLabel;
    icon->setObjectName("QuestionIcon");
    icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    auto* message = new QLabel(text);
    message->setObjectName("QuestionText");
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setMinimumWidth(260);
    auto* buttons = new QDialogButtonBox;
    QPushButton* yes = buttons->addButton("是", QDialogButtonBox::YesRole);
    yes->setObjectName("YesButton");
    yes->setDefault(true);
    QPushButton* no = buttons->addButton("否", QDialogButtonBox::NoRole);
    no->setObjectName("NoButton");
    QObject::connect(yes, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(no, &QPushButton::clicked, &dialog, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(message, 1);
    auto* column = new QVBoxLayout(&dialog);
    column->addLayout(row);
    column->addWidget(buttons);
    dialog.adjustSize();
    if (owner) dialog.move(owner->frameGeometry().center() - dialog.rect().center());
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace kelvaro
