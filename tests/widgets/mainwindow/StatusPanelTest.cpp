// The status panel under the application's style sheet, as the user sees it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>

#include "support/StyledApplication.h"
#include "ui/qt/mainwindow/StatusPanel.h"

namespace kelvaro::qt {
namespace {

using test::StyledApplication;

QImage withLabelBackgrounds(QGroupBox* box, bool filled) {
    for (QLabel* label : box->findChildren<QLabel*>())
        if (label->property("fillsItsBackground").toBool()) label->setAutoFillBackground(filled);
    return box->grab().toImage();
}

// The labels the engine writes fill their own background, so that the box behind them is
// not repainted each second; what they paint is what showed through before, pixel for pixel.
TEST(StatusPanel, LabelsThatFillTheirBackgroundLookAsIfTheBoxShowedThrough) {
    StyledApplication application;
    ASSERT_TRUE(application.styled());
    QWidget window;
    window.resize(611, 360);
    StatusPanel panel(&window);
    panel.setGeometry(8, 110, 595, 210);
    window.show();
    for (int mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        panel.showModeBox(mode);
        QGroupBox* box = panel.modeBox(mode);
        int filling = 0;
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->autoFillBackground()) continue;
            label->setProperty("fillsItsBackground", true);
            // The engine colours some labels (the weekdays) with a style sheet of their own.
            if (++filling % 2 == 0) label->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        }
        EXPECT_GT(filling, 0);
        const QImage filled = withLabelBackgrounds(box, true);
        const QImage seeThrough = withLabelBackgrounds(box, false);
        EXPECT_EQ(filled, seeThrough);
        withLabelBackgrounds(box, true);
    }
}

}  // namespace
}  // namespace kelvaro::qt
