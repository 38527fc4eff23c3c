/*
 * Builds a fixed-size, frameless, modal about box. A full-size picture carries the version label
 * and two link labels at fixed positions. showModal centres it on the main window and runs it. The
 * version text is copied into its label each time the box is shown. A left-button release on the
 * picture accepts the dialog.
 */
#include "ui/qt/dialogs/AboutDialog.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "ui/qt/ScreenPlaces.h"
#include "ui/qt/dialogs/LinkLabel.h"
#include "ui/qt/Texts.h"

namespace kelvaro::qt {

namespace {

constexpr int kLabelPixelSize = 11;

QFont smallFont(const QWidget* widget) {
    QFont font = widget->font();
    font.setPixelSize(kLabelPixelSize);
    return font;
}

}  // namespace

AboutDialog::AboutDialog(const std::string& versionText, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint), versionText_(versionText) {
    setObjectName("AboutDialog");
    setWindowTitle(qtr("关于..."));
    setModal(true);
    setFixedSize(kWidth, kHeight);

    picture_ = new QLabel(this);
    picture_->setObjectName("Picture");
    picture_->setPixmap(QPixmap(":/about/about.png"));
    picture_->setGeometry(0, 0, kWidth, kHeight);
    // The picture is created first, so the later labels stack above it. Clicks outside the labels
    // land on the picture and reach eventFilter.
    picture_->installEventFilter(this);

    auto* label1 = new QLabel(qtr("版本号："), this);
    label1->setObjectName("Label1");
    label1->setGeometry(16, 112, 48, 13);
    label1->setAlignment(Qt::AlignCenter);
    label1->setFont(smallFont(label1));
    label1->setStyleSheet("background: white; color: black;");

    VerLabel = new QLabel(this);
    VerLabel->setObjectName("VerLabel");
    // Plain text, so markup characters in the version string are shown as they are.
    VerLabel->setTextFormat(Qt::PlainText);
    VerLabel->move(67, 111);
    VerLabel->setFont(smallFont(VerLabel));
    VerLabel->setStyleSheet("background: white; color: black;");

    auto* web = new LinkLabel("WebLink", kWebAddress.toString(), kWebAddress, "white", this);
    web->setFont(smallFont(web));
    web->setGeometry(56, 226, 137, 13);
    auto* mail = new LinkLabel("MailLink", kMailAddress.path(), kMailAddress, "white", this);
    mail->setFont(smallFont(mail));
    // As wide as the address in the font at hand, which the fixed width clipped.
    mail->setGeometry(96, 241, std::max(97, mail->sizeHint().width()), 13);
}

void AboutDialog::showModal() {
    centreOver(*this, parentWidget());
    exec();
}

void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The label was only given a position, so adjustSize lets it grow to fit the current text.
    VerLabel->setText(QString::fromStdString(versionText_));
    VerLabel->adjustSize();
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        pictureClicked();
        // Returning true consumes the release, so the picture does nothing else with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvaro::qt
