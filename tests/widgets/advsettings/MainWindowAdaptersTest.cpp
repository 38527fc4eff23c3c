// The auto-run question box and the main window as the placement store sees it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ui/qt/MainWindowAdapters.h"
#include "ui/qt/dialogs/QuestionBox.h"

namespace kelvaro::qt {
namespace {

TEST(QuestionBox, AsksWithItsCaptionAndTellsTheAnswer) {
    struct Case {
        const char* press;  // nullptr: the box is closed without an answer
        bool answer;
    };
    const Case cases[] = {{"YesButton", true}, {"NoButton", false}, {nullptr, false}};
    QWidget owner;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press ? c.press : "closed");
        // askQuestion runs its own modal loop and returns only once the box is answered or closed,
        // so the checks and the answer are queued beforehand and run inside that loop.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_TRUE(box);
            EXPECT_EQ(box->objectName(), "QuestionBox");
            EXPECT_EQ(box->windowTitle(), "程序发生了一个请求");
            EXPECT_EQ(box->findChild<QLabel*>("MessageText")->text(), "要吗？");
            EXPECT_EQ(box->findChild<QPushButton*>("YesButton")->text(), "是");
            EXPECT_EQ(box->findChild<QPushButton*>("NoButton")->text(), "否");
            EXPECT_FALSE(box->findChild<QLabel*>("MessageIcon")->pixmap().isNull());
            if (c.press) {
                box->findChild<QPushButton*>(c.press)->click();
            } else {
                box->close();
            }
        });
        // Closing the box without pressing a button counts as no, the third case.
        EXPECT_EQ(askQuestion(&owner, "程序发生了一个请求", "要吗？"), c.answer);
    }
}

TEST(WidgetPlacement, HiddenInTheTrayCountsAsNormalAndKeepsItsPlace) {
    QWidget window;
    window.setWindowTitle("Kelvaro Ver 2.0");
    // Left and top set before the window is shown still read back afterwards; the name comes from
    // kMainWindowPlacementName, not from the widget.
    WidgetPlacement placement(window, kMainWindowPlacementName);
    placement.setLeft(40);
    placement.setTop(30);
    window.show();
    EXPECT_EQ(placement.name(), "Form1");
    EXPECT_EQ(placement.caption(), "Kelvaro Ver 2.0");
    EXPECT_EQ(placement.left(), 40);
    EXPECT_EQ(placement.top(), 30);
    EXPECT_EQ(placement.windowState(), 0);
    window.showMinimized();
    EXPECT_EQ(placement.windowState(), 1);
    window.hide();  // minimised and hidden: the tray
    // A minimised window that is also hidden reads as normal and keeps its left, so a window sent
    // to the tray is stored as if shown.
    EXPECT_EQ(placement.windowState(), 0);
    EXPECT_EQ(placement.left(), 40);
    // A state set through the placement reads back as given.
    placement.setWindowState(2);
    EXPECT_EQ(placement.windowState(), 2);
}

}  // namespace
}  // namespace kelvaro::qt
