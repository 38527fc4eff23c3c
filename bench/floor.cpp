// The floor every Qt Widgets program pays: one window with one Chinese label and nothing
// else. bench/compare.sh runs it beside the program and sets each figure against it.
// With "/autorun" the window is made but not shown, as the program starts hidden in the tray.
// With FLOOR_TICK=N in the environment a timer rewrites the label every N seconds (1: what
// any Qt program pays for a one-second wake-up and a changing text, without the program's
// own work). With FLOOR_TRAY=1 a tray icon shows, and each tick rewrites its tooltip too:
// FLOOR_TICK=60 FLOOR_TRAY=1 is the least a tray program with a minute in its tooltip pays.
// With FLOOR_MEASURE=1 the label measures its text before the window maps, as a window of
// laid-out controls must: the font database is then loaded before the map, not after it.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTime>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("任务状态显示"));
    label.setWindowTitle(QStringLiteral("Kelvaro floor"));
    label.resize(611, 360);
    if (qEnvironmentVariableIntValue("FLOOR_MEASURE") == 1)
        label.resize(label.sizeHint().expandedTo(label.size()));
    QSystemTrayIcon tray;
    if (qEnvironmentVariableIntValue("FLOOR_TRAY") == 1) {
        QPixmap green(16, 16);
        green.fill(Qt::darkGreen);
        tray.setIcon(QIcon(green));
        tray.setToolTip(QStringLiteral("任务状态显示"));
        tray.show();
    }
    QTimer tick;
    if (const int seconds = qEnvironmentVariableIntValue("FLOOR_TICK"); seconds > 0) {
        QObject::connect(&tick, &QTimer::timeout, &label, [&label, &tray] {
            const QString now = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
            label.setText(now);
            if (tray.isVisible())
                tray.setToolTip(now);
        });
        tick.start(seconds * 1000);
    }
    if (QCoreApplication::arguments().value(1).compare(QStringLiteral("/autorun"),
                                                       Qt::CaseInsensitive) != 0)
        label.show();
    return app.exec();
}
