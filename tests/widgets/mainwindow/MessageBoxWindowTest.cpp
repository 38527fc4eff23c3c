// The program's message boxes: a fixed size that fits their text, no maximise button.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>

#include "ui/qt/mainwindow/MessageBoxWindow.h"

namespace kelvaro::qt {
namespace {

// Each case checks that a box has a fixed size equal to its minimum size and shows no maximise or
// minimise button. The texts are one character, a 300-character run with no break, and a long
// Chinese sentence.
TEST(MessageBoxWindow, ABoxCannotBeResizedOrMaximised) {
    const std::string texts[] = {"短", std::string(300, 'x'),
                                 "热键已保存，但这个组合键已被其他程序占用，暂时无法用它显示本程序。"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const auto box = buildMessageBox(nullptr, QStringLiteral("MessageBox"), MessageLook{}, text,
                                         {{QStringLiteral("确定"), QStringLiteral("OkButton")}});
        box->show();
        // Equal minimum and maximum sizes fix the box's size.
        EXPECT_EQ(box->minimumSize(), box->maximumSize());
        EXPECT_EQ(box->size(), box->minimumSize());
        // The box must be at least as wide as its message label.
        EXPECT_GE(box->width(), box->findChild<QLabel*>(QStringLiteral("MessageText"))->width());
        const Qt::WindowFlags flags = box->windowFlags();
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        // Qt clamps a resize to the minimum and maximum sizes, so this larger request must leave
        // the size unchanged.
        box->resize(box->width() + 200, box->height() + 100);
        EXPECT_EQ(box->size(), box->minimumSize()) << "held at its size";
        box->close();
    }
}

}  // namespace
}  // namespace kelvaro::qt
