/*
 * Asks one of three idle-time sources and remembers which one answered; under mutter alone it can
 * also hold a one-shot user-active watch. idleTime tries the remembered source first, then X11
 * (skipped on Wayland), mutter and the freedesktop screen saver, and records the first to answer
 * in source_. watchForInput works only once that source is mutter. The watch id and callback in
 * watch_ and input_ are cleared by mutterWatchFired, by stopWatching or by a new watch.
 */
#include "platform/linux/desktop/DesktopIdleTime.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>

#include "platform/linux/desktop/X11ScreenSaverIdle.h"

namespace kelvaro {
namespace {

// Where and how to ask one D-Bus source. X11 has no entry here.
struct DbusIdleService {
    DesktopIdleTime::Source source;
    const char* service;
    const char* path;
    const char* interface;
    const char* method;
};

// Both answer in milliseconds (KDE's session idle time as KIdleTime counts it).
constexpr DbusIdleService kServices[] = {
    {DesktopIdleTime::Source::Mutter, "org.gnome.Mutter.IdleMonitor",
     "/org/gnome/Mutter/IdleMonitor/Core", "org.gnome.Mutter.IdleMonitor", "GetIdletime"},
    {DesktopIdleTime::Source::ScreenSaver, "org.freedesktop.ScreenSaver",
     "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "GetSessionIdleTime"},
};

// A desktop that does not answer must not hold the window up for D-Bus's 25 seconds.
constexpr int kAnswerTimeoutMs = 500;

const DbusIdleService& serviceOf(DesktopIdleTime::Source source) {
    for (const DbusIdleService& each : kServices)
        if (each.source == source) return each;
    // None and X11 have no entry and fall back to the first entry, mutter. ask never sends X11
    // here.
    return kServices[0];
}

QDBusMessage call(const DbusIdleService& service, const char* method, const QVariantList& args = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(service.service, service.path,
                                                          service.interface, method);
    message.setArguments(args);
    // The call blocks, so each source that does not answer costs up to 500 ms. A failed scan on a
    // session with neither service can hold the thread for about a second.
    return QDBusConnection::sessionBus().call(message, QDBus::Block, kAnswerTimeoutMs);
}

// Null when the application is not a GUI one or is not running on the X11 platform plugin.
void* x11Display() {
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = gui ? gui->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

}  // namespace

DesktopIdleTime::DesktopIdleTime(bool wayland) : wayland_(wayland) {}

DesktopIdleTime::~DesktopIdleTime() {
    stopWatching();
}

// The source that answered before is asked first; the others in order of preference.
std::optional<std::chrono::milliseconds> DesktopIdleTime::idleTime() {
    // When the remembered source fails here it is asked a second time in the scan below.
    if (source_ != Source::None)
        if (const auto idle = ask(source_)) return idle;
    for (Source each : {Source::X11, Source::Mutter, Source::ScreenSaver}) {
        if (each == Source::X11 && wayland_) continue;
        if (const auto idle = ask(each)) {
            source_ = each;
            return idle;
        }
    }
    // Nothing answered: the next call scans every source again, and watchForInput refuses until
    // then.
    source_ = Source::None;
    return std::nullopt;
}

std::optional<std::chrono::milliseconds> DesktopIdleTime::ask(Source source) {
    return source == Source::X11 ? x11IdleTime() : dbusIdleTime(source);
}

std::optional<std::chrono::milliseconds> DesktopIdleTime::x11IdleTime() {
    return x11ScreenSaverIdleTime(x11Display());
}

std::optional<std::chrono::milliseconds> DesktopIdleTime::dbusIdleTime(Source source) {
    const QDBusMessage reply = call(serviceOf(source), serviceOf(source).method);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    bool ok = false;
    // The first reply argument must convert to an unsigned 64-bit number; anything else counts as
    // no answer.
    const qulonglong ms = reply.arguments().first().toULongLong(&ok);
    if (!ok) return std::nullopt;
    return std::chrono::milliseconds(ms);
}

// Only mutter can say at once that input came; elsewhere the next sample sees it.
bool DesktopIdleTime::watchForInput(std::function<void()> input) {
    // Any earlier watch is removed first, so at most one watch is held.
    stopWatching();
    if (source_ != Source::Mutter) return false;
    const DbusIdleService& mutter = serviceOf(Source::Mutter);
    QDBusConnection::sessionBus().connect(mutter.service, mutter.path, mutter.interface,
                                          "WatchFired", this, SLOT(mutterWatchFired(uint)));
    // The returned id is the only way to tell this watch's WatchFired from other watches' signals.
    const QDBusMessage reply = call(mutter, "AddUserActiveWatch");
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        // Undoes the signal connection made above.
        stopWatching();
        return false;
    }
    watch_ = reply.arguments().first().toUInt();
    input_ = std::move(input);
    return true;
}

void DesktopIdleTime::mutterWatchFired(uint id) {
    if (!watch_ || *watch_ != id) return;
    // A user-active watch fires once and is gone.
    watch_.reset();
    // The callback is moved out and cleared before it runs, so a callback that calls watchForInput
    // again keeps its new callback.
    auto input = std::move(input_);
    input_ = nullptr;
    if (input) input();
}

void DesktopIdleTime::stopWatching() {
    const DbusIdleService& mutter = serviceOf(Source::Mutter);
    // RemoveWatch is a blocking call, and its answer is not checked.
    if (watch_) call(mutter, "RemoveWatch", {QVariant::fromValue(*watch_)});
    watch_.reset();
    input_ = nullptr;
    QDBusConnection::sessionBus().disconnect(mutter.service, mutter.path, mutter.interface,
                                             "WatchFired", this, SLOT(mutterWatchFired(uint)));
}

}  // namespace kelvaro
