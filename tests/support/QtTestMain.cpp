// GoogleTest entry for widget tests: one QApplication, offscreen unless a platform is given.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "ui/qt/Resources.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    kelvaro::qt::initResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
