// Program entry: one running copy per user, then the windows and the event loop.
#include <QApplication>
#include <QFile>
#include <string>
#include <vector>

#include "platform/linux/desktop/SingleInstance.h"
#include "ui/Resources.h"
#include "app/Program.h"

namespace {

const QString kDesktopName = QStringLiteral("Kelvaro Ver2.0");
const QString kInstanceKey = QStringLiteral("Kelvaro Ver 2.0 I love Selvina");

// Under Wayland the program runs on XWayland: placement and the global hot key need X.
void preferX11() {
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

std::vector<std::string> argumentsOf(const QStringList& all) {
    std::vector<std::string> arguments;
    for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(all[i].toStdString());
    return arguments;
}

QString styleSheet() {
    QFile file(QStringLiteral(":/kelvaro.qss"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

int main(int argc, char** argv) {
    preferX11();
    QApplication app(argc, argv);
    // The window class; the display name would be added to every title. The desktop file
    // name lets desktops match the window to the installed launcher, kelvaro.desktop.
    QCoreApplication::setApplicationName(kDesktopName);
    QGuiApplication::setDesktopFileName(QStringLiteral("kelvaro"));
    QGuiApplication::setQuitOnLastWindowClosed(false);

    kelvaro::SingleInstance instance(kInstanceKey);
    if (!instance.claim()) return 0;

    kelvaro::initResources();
    app.setStyleSheet(styleSheet());
    kelvaro::Program program(QCoreApplication::applicationFilePath().toStdString(),
                             argumentsOf(QCoreApplication::arguments()));
    QObject::connect(&instance, &kelvaro::SingleInstance::instanceMessage, &program.form1(),
                     [&program] { program.mainForm().InstanceMessage(); });
    program.start();
    return app.exec();
}
