/*
 * Records at construction whether Qt runs on xcb and what its X connection is, then does all
 * subscribing in follow(), which a single-shot timer runs once. follow() hooks owner changes of
 * the watcher's bus name, the watcher's host registration signals and, with an X connection, the
 * tray selection's owner window plus a native event filter. Each of these paths ends in
 * mayHaveChanged, and the filter never consumes an event, so Qt still sees each one.
 */
#include "platform/linux/desktop/TrayHostEvents.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <string>

namespace kelvaro {

namespace {

const QString kWatcherName = QStringLiteral("org.kde.StatusNotifierWatcher");

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// Interns the name with only_if_exists 0, so the server creates the atom if it is missing; a
// failed reply gives XCB_ATOM_NONE.
xcb_atom_t atomNamed(xcb_connection_t* connection, const std::string& name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0,
                                              static_cast<std::uint16_t>(name.size()),
                                              name.c_str()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool onXcbPlatform() {
    // platformName is only asked once the application is known to be a QGuiApplication.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           QGuiApplication::platformName() == QLatin1String("xcb");
}

// The X connection on the xcb platform, else none: the offscreen platform answers as X11
// too, without a connection, and Wayland has none.
xcb_connection_t* xcbConnection() {
    if (!onXcbPlatform()) return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

TrayHostEvents::TrayHostEvents(int followAfterMs, QObject* parent)
    : QObject(parent),
      onX_(onXcbPlatform()),
      connection_(xcbConnection()) {
    // The timer has this object as context, so it does not fire after destruction; until it fires
    // nothing is followed and no filter is installed.
    QTimer::singleShot(followAfterMs, this, &TrayHostEvents::follow);
}

TrayHostEvents::~TrayHostEvents() {
    // root_ is only set by followXTray, which installs the filter, so it tells whether there is a
    // filter to remove.
    if (root_ != 0 && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void TrayHostEvents::follow() {
    statusNotifierWatcher_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    statusNotifierWatcher_.setConnection(QDBusConnection::sessionBus());
    statusNotifierWatcher_.addWatchedService(kWatcherName);
    connect(&statusNotifierWatcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &TrayHostEvents::mayHaveChanged);
    followStatusNotifierHosts();
    if (connection_) followXTray();
    emit mayHaveChanged();
}

// A watcher that is there without a host is no tray yet: a panel may register its host
// later, or leave while the watcher stays.
void TrayHostEvents::followStatusNotifierHosts() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // An empty service matches these signals from any sender, so a watcher that changes owner is
    // still heard without connecting again.
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        bus.connect(QString(), QStringLiteral("/StatusNotifierWatcher"), kWatcherName,
                    QString::fromLatin1(signal), this, SLOT(hostRegistrationChanged()));
}

void TrayHostEvents::hostRegistrationChanged() {
    emit mayHaveChanged();
}

// The root window's StructureNotify, which carries MANAGER, Qt selects itself.
void TrayHostEvents::followXTray() {
    // Uses the first screen's root, where the MANAGER announcement for the screen 0 tray selection
    // arrives.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    managerAtom_ = atomNamed(connection_, "MANAGER");
    traySelection_ = atomNamed(connection_, "_NET_SYSTEM_TRAY_S0");
    const ReplyPointer<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection_,
                                      xcb_get_selection_owner(connection_, traySelection_),
                                      nullptr),
        &std::free);
    // With no owner the reply carries XCB_WINDOW_NONE, which followTrayWindow records without
    // selecting events; a failed reply leaves trayWindow_ at none.
    if (owner) followTrayWindow(owner->owner);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

// Its destruction is the tray going away.
void TrayHostEvents::followTrayWindow(std::uint32_t window) {
    // Stored even when none, so a DestroyNotify for an earlier window no longer matches.
    trayWindow_ = window;
    if (window == XCB_WINDOW_NONE) return;
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
    // Flushes so the event mask reaches the server now, not with whatever request Qt sends next.
    xcb_flush(connection_);
}

bool TrayHostEvents::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Masking with 0x7f drops the bit X sets on events another client sent, which is how the
    // MANAGER message arrives.
    switch (event->response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE: {
            const auto* client = static_cast<const xcb_client_message_event_t*>(message);
            // Under the manager selection convention data32[1] is the selection atom and data32[2]
            // the new owner window; MANAGER messages for other selections are ignored.
            if (client->window != root_ || client->type != managerAtom_ ||
                client->data.data32[1] != traySelection_)
                return false;
            followTrayWindow(client->data.data32[2]);
            emit mayHaveChanged();
            return false;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
            if (trayWindow_ == XCB_WINDOW_NONE || destroyed->window != trayWindow_) return false;
            trayWindow_ = XCB_WINDOW_NONE;
            emit mayHaveChanged();
            return false;
        }
        default:
            return false;
    }
}

}  // namespace kelvaro
