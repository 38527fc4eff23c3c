// AboutDialog: the version on every show, links that open and leave the box, the picture closing it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "support/LinkHover.h"
#include "ui/qt/dialogs/AboutDialog.h"

namespace kelvaro::qt {
namespace {

// Takes the links instead of the desktop.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // URLs in the order the desktop would have opened them; two openings give four entries.
    QList<QUrl> opened;
    // `setUrlHandler` calls this method by name, so it has to be invokable through Qt's
    // meta-object system.
    Q_INVOKABLE void open(const QUrl& url) { opened.append(url); }
};

class AboutDialogTest : public ::testing::Test {
protected:
    AboutDialogTest() {
        // Handlers for https and mailto keep link clicks out of the real desktop and record them
        // instead.
        QDesktopServices::setUrlHandler("https", &recorder, "open");
        QDesktopServices::setUrlHandler("mailto", &recorder, "open");
    }
    ~AboutDialogTest() override {
        // Unset in the destructor, so the global handlers never point at a recorder that has been
        // destroyed.
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("mailto");
    }
    // Shows the box modally; `user` runs inside and must close it.
    void open(std::function<void()> user) {
        // The zero-delay timer fires inside the loop that `showModal` runs; if `user` does not
        // close the box, `showModal` never returns.
        QTimer::singleShot(0, user);
        about.showModal();
    }
    void clickAt(const char* name, QPoint offset = {3, 3}) {
        QWidget* child = about.findChild<QWidget*>(name);
        QTest::mouseClick(child, Qt::LeftButton, {}, offset);
    }

    UrlRecorder recorder;
    // The test expects this same string in `VerLabel`.
    std::string version = "200706199586";
    QWidget mainWindow;
    // Declared after `version` and `mainWindow`, so both are built before the dialog that takes
    // them.
    AboutDialog about{version, &mainWindow};
};

TEST_F(AboutDialogTest, ShowsTheVersionEachTimeAndOnlyThePictureClosesIt) {
    // Two openings check that the version is filled in again on each show.
    for (int opening = 0; opening < 2; ++opening) {
        open([&] {
            EXPECT_EQ(about.findChild<QLabel*>("Label1")->text(), "版本号：");
            EXPECT_EQ(about.findChild<QLabel*>("VerLabel")->text(), "200706199586");
            EXPECT_EQ(about.size(), QSize(491, 271));
            EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
            clickAt("VerLabel");
            clickAt("Label1");
            clickAt("WebLink");
            clickAt("MailLink");
            EXPECT_TRUE(about.isVisible());
            // The click lands at (400, 30) inside the picture; the earlier clicks on the labels
            // and links leave the box open.
            clickAt("Picture", {400, 30});
            EXPECT_FALSE(about.isVisible());
        });
    }
    // Each opening adds the web link and then the mail link, in click order.
    EXPECT_EQ(recorder.opened, (QList<QUrl>{AboutDialog::kWebAddress, AboutDialog::kMailAddress,
                                            AboutDialog::kWebAddress, AboutDialog::kMailAddress}));
}

TEST_F(AboutDialogTest, LinksCanBePressedFromTheKeyboard) {
    open([&] {
        QWidget* link = about.findChild<QWidget*>("MailLink");
        EXPECT_EQ(link->accessibleName(), "author@kelvaro.example");
        link->setFocus();
        QTest::keyClick(link, Qt::Key_Space);
        about.close();
    });
    EXPECT_EQ(recorder.opened, QList<QUrl>{AboutDialog::kMailAddress});
}

TEST_F(AboutDialogTest, LinksTurnRedOnlyUnderTheMouseNotFromKeyboardFocus) {
    // Keyboard focus alone must leave the link without red pixels; only the hover in between turns
    // it red.
    open([&] {
        for (const char* name : {"WebLink", "MailLink"}) {
            SCOPED_TRACE(name);
            QWidget* link = about.findChild<QWidget*>(name);
            link->setFocus();
            EXPECT_EQ(redPixels(*link), 0);
            moveMouseOnto(*link);
            EXPECT_GT(redPixels(*link), 0);
            moveMouseAway(*link);
            EXPECT_EQ(redPixels(*link), 0);
        }
        about.close();
    });
}

}  // namespace
}  // namespace kelvaro::qt

#include "AboutDialogTest.moc"
