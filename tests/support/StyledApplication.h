#pragma once
// The application's style sheet for the lifetime of a test, as the program sets it.
#include <QApplication>
#include <QFile>

#include "ui/qt/Resources.h"

namespace kelvaro::test {

class StyledApplication {
public:
    StyledApplication() {
        qt::initResources();
        QFile file(QStringLiteral(":/kelvaro.qss"));
        if (file.open(QIODevice::ReadOnly)) qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
    }
    ~StyledApplication() { qApp->setStyleSheet(QString()); }
    StyledApplication(const StyledApplication&) = delete;
    StyledApplication& operator=(const StyledApplication&) = delete;
    bool styled() const { return !qApp->styleSheet().isEmpty(); }
};

}  // namespace kelvaro::test
