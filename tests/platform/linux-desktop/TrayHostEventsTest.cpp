// The StatusNotifier tray's comings and goings on the session bus are told as they happen:
// the watcher's name taken, a host registering with it, the name released; and once when it
// begins to follow them, for what changed before.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <functional>

#include "Sandbox.h"
#include "platform/linux/desktop/TrayHostEvents.h"

namespace kelvaro {
namespace {

// Whether `happening` was told within `ms` while the event loop runs.
bool toldWithin(int& told, const std::function<void()>& happening, int ms = 3000) {
    told = 0;
    happening();
    QElapsedTimer timer;
    timer.start();
    while (told == 0 && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return told > 0;
}

// As a panel's tray does when it starts; answered before it returns.
int registerHost() {
    QProcess send;
    send.setStandardOutputFile(QProcess::nullDevice());
    send.start(QStringLiteral("/usr/bin/dbus-send"),
               {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                QStringLiteral("--dest=org.kde.StatusNotifierWatcher"),
                QStringLiteral("/StatusNotifierWatcher"),
                QStringLiteral("org.kde.StatusNotifierWatcher.RegisterStatusNotifierHost"),
                QStringLiteral("string:org.kde.StatusNotifierHost-1")});
    send.waitForFinished();
    return send.exitStatus() == QProcess::NormalExit ? send.exitCode() : -1;
}

TEST(TrayHostEvents, TheStatusNotifierWatcherAndItsHostsAreToldAsTheyComeAndGo) {
    ASSERT_TRUE(test::PrivateBuses::confinedTo(test::sandbox().root()));
    TrayHostEvents events(0);
    // No X here: the StatusNotifier tray is the only one to follow.
    EXPECT_TRUE(events.followsEveryTray());
    int told = 0;
    QObject::connect(&events, &TrayHostEvents::mayHaveChanged, [&] { ++told; });
    const struct {
        const char* name;
        std::function<void()> happening;
    } cases[] = {
        {"the first look, once it follows", [] {}},
        {"the watcher appears",
         [&] {
             test::sandboxBuses().startMock(
                 test::Bus::Session,
                 std::string(KELVARO_DBUS_TEMPLATES) + "/status_notifier_watcher.py",
                 "org.kde.StatusNotifierWatcher", test::sandbox().root() + "/watcher.log");
         }},
        {"a host registers", [] { ASSERT_EQ(registerHost(), 0); }},
        {"the watcher goes away", [] { test::sandboxBuses().stopMocks(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(toldWithin(told, c.happening));
    }
}

}  // namespace
}  // namespace kelvaro
