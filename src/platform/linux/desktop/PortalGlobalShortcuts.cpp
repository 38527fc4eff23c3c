#include "platform/linux/desktop/PortalGlobalShortcuts.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <algorithm>
#include <utility>

#include "platform/linux/desktop/X11KeyNames.h"

namespace kelvaro {

// One entry of BindShortcuts' a(sa{sv}).
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

}  // namespace kelvaro

Q_DECLARE_METATYPE(kelvaro::PortalShortcut)

namespace kelvaro {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString kSessionInterface = QStringLiteral("org.freedesktop.portal.Session");
const QString kShortcutId = QStringLiteral("show-window");
const QString kDescription = QStringLiteral("显示 Kelvaro 主窗口");
// The same every start: KDE names the shortcuts' group after it and keeps the user's own
// choice of key there from one start to the next.
const QString kSessionToken = QStringLiteral("kelvaro");

}  // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

PortalGlobalShortcuts::PortalGlobalShortcuts(std::unique_ptr<HotKeys> grab, bool usePortal,
                                             QDBusConnection bus)
    : grab_(std::move(grab)), usePortal_(usePortal), bus_(std::move(bus)) {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    if (!usePortal_) return;
    // Every request path at once: an answer can come before the call's reply has told which
    // path an older portal chose, and a match added after it would miss it.
    bus_.connect(kService, QString(), kRequestInterface, QStringLiteral("Response"), this,
                 SLOT(response(uint, QVariantMap)));
    bus_.connect(kService, kPath, kInterface, QStringLiteral("Activated"), this,
                 SLOT(activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
}

bool PortalGlobalShortcuts::isWaylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

void PortalGlobalShortcuts::setHandler(std::function<void(int id)> handler) {
    handler_ = handler;
    grab_->setHandler(std::move(handler));
}

HotKeyResult PortalGlobalShortcuts::registerHotKey(int id, int modifiers, int virtualKey) {
    const HotKeyResult grabbed = grab_->registerHotKey(id, modifiers, virtualKey);
    if (!usePortal_ || grabbed == HotKeyResult::NoSuchKey) return grabbed;
    wanted_ = Wanted{id, modifiers, virtualKey};
    switch (session_) {
        case Session::None:
            createSession();
            break;
        case Session::Open:
        case Session::Creating:
            if (asked_ == Asked::Nothing)
                renewSession();
            else
                askAgain_ = true;
            break;
        case Session::Failed:
            break;
    }
    if (session_ != Session::Failed) return HotKeyResult::Registered;
    return grabbed == HotKeyResult::Registered ? HotKeyResult::FocusOnly : grabbed;
}

// The portal has no call to drop one binding; an unwanted activation is ignored instead.
void PortalGlobalShortcuts::unregisterHotKey(int id) {
    grab_->unregisterHotKey(id);
    if (wanted_ && wanted_->id == id) wanted_.reset();
}

// The shortcut goes with the session as well: KDE's portal (Plasma 5.27) binds what the
// session brings and answers BindShortcuts only by opening its settings.
void PortalGlobalShortcuts::createSession() {
    session_ = Session::Creating;
    mechanism_ = HotKeyMechanism::PortalPending;
    askedId_ = wanted_ ? shortcutId(*wanted_) : QString();
    const QString token = nextToken();
    QVariantMap options{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("session_handle_token"), kSessionToken}};
    if (wanted_) options.insert(QStringLiteral("shortcuts"), QVariant::fromValue(shortcuts()));
    request(Asked::Session, QStringLiteral("CreateSession"), {options}, token);
}

// A session binds its shortcuts once: a changed key asks in a new one.
void PortalGlobalShortcuts::renewSession() {
    if (!sessionHandle_.isEmpty()) {
        bus_.asyncCall(QDBusMessage::createMethodCall(kService, sessionHandle_, kSessionInterface,
                                                      QStringLiteral("Close")));
        sessionHandle_.clear();
    }
    createSession();
}

void PortalGlobalShortcuts::bind() {
    mechanism_ = HotKeyMechanism::PortalPending;
    const QString token = nextToken();
    request(Asked::Binding, QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(sessionHandle_)), QVariant::fromValue(shortcuts()),
             QString(), QVariantMap{{QStringLiteral("handle_token"), token}}},
            token);
}

QList<PortalShortcut> PortalGlobalShortcuts::shortcuts() const {
    QVariantMap properties{{QStringLiteral("description"), kDescription}};
    const std::string trigger = ShortcutTriggerText(wanted_->modifiers, wanted_->virtualKey);
    if (!trigger.empty())
        properties.insert(QStringLiteral("preferred_trigger"), QString::fromStdString(trigger));
    return {{shortcutId(*wanted_), properties}};
}

// The id carries the combination: a desktop keeps the user's choice for an id it knows
// (KDE's across sessions too), so a combination chosen anew here is a shortcut of its own.
QString PortalGlobalShortcuts::shortcutId(const Wanted& wanted) {
    const std::string trigger = ShortcutTriggerText(wanted.modifiers, wanted.virtualKey);
    return trigger.empty() ? kShortcutId
                           : kShortcutId + QLatin1Char('-') + QString::fromStdString(trigger);
}

// Awaited on the request path known in advance, as the portal makes it.
void PortalGlobalShortcuts::request(Asked asked, const QString& method,
                                    const QVariantList& arguments, const QString& token) {
    asked_ = asked;
    pendingRequest_ = requestPath(token);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            asked_ = Asked::Nothing;
            return fallBack();
        }
        // An older portal makes up its own request path.
        if (asked_ != Asked::Nothing) pendingRequest_ = reply.value().path();
    });
}

void PortalGlobalShortcuts::response(uint response, const QVariantMap& results) {
    if (asked_ == Asked::Nothing || message().path() != pendingRequest_) return;
    const Asked answered = std::exchange(asked_, Asked::Nothing);
    if (answered == Asked::Session)
        sessionResponse(response, results);
    else
        bindResponse(response);
}

QString PortalGlobalShortcuts::requestPath(const QString& token) const {
    QString sender = bus_.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

QString PortalGlobalShortcuts::nextToken() {
    return QStringLiteral("kelvaro%1").arg(++tokens_);
}

void PortalGlobalShortcuts::sessionResponse(uint response, const QVariantMap& results) {
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    sessionHandle_ = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path()
                                                          : handle.toString();
    if (response != 0 || sessionHandle_.isEmpty()) return fallBack();
    session_ = Session::Open;
    if (std::exchange(askAgain_, false)) return renewSession();
    if (!wanted_) return;
    if (listsShortcut(results, askedId_))
        mechanism_ = HotKeyMechanism::Portal;
    else
        bind();
}

// A refusal (the user cancelled the desktop's dialog) leaves the X grab; the next change
// of the key asks again.
void PortalGlobalShortcuts::bindResponse(uint response) {
    mechanism_ = response == 0 ? HotKeyMechanism::Portal : HotKeyMechanism::XGrab;
    if (std::exchange(askAgain_, false) && wanted_) renewSession();
}

bool PortalGlobalShortcuts::listsShortcut(const QVariantMap& results, const QString& id) {
    const QVariant listed = results.value(QStringLiteral("shortcuts"));
    if (!listed.canConvert<QDBusArgument>()) return false;
    const auto shortcuts = qdbus_cast<QList<PortalShortcut>>(listed.value<QDBusArgument>());
    return std::any_of(shortcuts.begin(), shortcuts.end(),
                       [&](const PortalShortcut& shortcut) { return shortcut.id == id; });
}

void PortalGlobalShortcuts::activated(const QDBusObjectPath& session, const QString& shortcut,
                                      qulonglong, const QVariantMap&) {
    if (!wanted_ || session.path() != sessionHandle_ || shortcut != shortcutId(*wanted_)) return;
    if (handler_) handler_(wanted_->id);
}

void PortalGlobalShortcuts::fallBack() {
    session_ = Session::Failed;
    mechanism_ = HotKeyMechanism::XGrab;
}

}  // namespace kelvaro
