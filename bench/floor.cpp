// The floor every Qt Widgets program pays: one window with one Chinese label and nothing
// else. bench/compare.sh runs it beside the program and sets each figure against it.
// With "/autorun" the window is made but not shown, as the program starts hidden in the tray.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("任务状态显示"));
    label.setWindowTitle(QStringLiteral("Kelvaro floor"));
    label.resize(611, 360);
    if (QCoreApplication::arguments().value(1).compare(QStringLiteral("/autorun"),
                                                       Qt::CaseInsensitive) != 0)
        label.show();
    return app.exec();
}
