/*
 * Turns an exit request into an ordered list of D-Bus method calls and tries them one at a time,
 * asynchronously, until one is answered. callsFor builds the list. tryCall sends each call through
 * messageFor and, when its watcher finishes, either reports success, moves on when the error says
 * the service or method is missing, or stops with a message from refusalText. The list, its index
 * and the outcome callback travel inside each watcher's lambda, so no request state is kept on the
 * object. support asks logind separately and blocks until it answers.
 */
#include "platform/linux/desktop/DbusPowerControl.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <optional>

#include "platform/linux/desktop/PlatformLog.h"
#include "translation/Translation.h"

namespace kelvaro {

enum class BusKind { System, Session };

// One method call held without a connection: which bus, the destination service, object path,
// interface, method name and arguments. messageFor turns it into a message.
struct DbusCall {
    BusKind bus;
    const char* service;
    const char* path;
    const char* interface;
    QString method;
    QVariantList args;
};

namespace {

constexpr const char* kLogin = "org.freedesktop.login1";
constexpr const char* kLoginPath = "/org/freedesktop/login1";
constexpr const char* kLoginManager = "org.freedesktop.login1.Manager";
constexpr const char* kGnome = "org.gnome.SessionManager";
constexpr const char* kGnomePath = "/org/gnome/SessionManager";
constexpr const char* kKde = "org.kde.Shutdown";
constexpr const char* kXfce = "org.xfce.SessionManager";
constexpr const char* kXfcePath = "/org/xfce/SessionManager";
constexpr const char* kXfceManager = "org.xfce.Session.Manager";
// Honour inhibitors, for root too.
constexpr qulonglong kCheckInhibitors = 1;
// A password prompt of the system may keep a call open for a while.
constexpr int kCallTimeoutMs = 10 * 60 * 1000;
// Capability questions block the caller's thread, so a silent logind costs at most two seconds for
// each question.
constexpr int kSupportTimeoutMs = 2000;

DbusCall login(const QString& method, QVariantList args) {
    return {BusKind::System, kLogin, kLoginPath, kLoginManager, method, std::move(args)};
}
DbusCall terminateSession() {
    return {BusKind::System,
            kLogin,
            "/org/freedesktop/login1/session/auto",
            "org.freedesktop.login1.Session",
            "Terminate",
            {}};
}
// Our own session: logind takes the empty id for the caller's session.
DbusCall lockSession() {
    return login("LockSession", {qEnvironmentVariable("XDG_SESSION_ID")});
}
DbusCall screenSaverLock() {
    return {BusKind::Session, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
            "org.freedesktop.ScreenSaver", "Lock", {}};
}
DbusCall gnome(const char* method, QVariantList args = {}) {
    return {BusKind::Session, kGnome, kGnomePath, kGnome, method, std::move(args)};
}
DbusCall kde(const char* method) {
    return {BusKind::Session, kKde, "/Shutdown", kKde, method, {}};
}
DbusCall xfce(const char* method, QVariantList args) {
    return {BusKind::Session, kXfce, kXfcePath, kXfceManager, method, std::move(args)};
}

// The login manager's call, preferring the variant that honours inhibitors.
std::vector<DbusCall> loginWaiting(const char* method) {
    // For Halt the list becomes HaltWithFlags(1) and then Halt(true). A logind without the flags
    // variant answers UnknownMethod, which isAbsent treats as missing, so the older call is tried
    // next. The true lets logind ask for authorization interactively.
    return {login(QString(method) + "WithFlags", {QVariant::fromValue(kCheckInhibitors)}),
            login(method, {true})};
}

// The calls to try, in order, for one request.
std::vector<DbusCall> callsFor(const ExitRequest& request) {
    // Worked example, PowerOff without force: GNOME Shutdown, KDE logoutAndShutdown, Xfce
    // Shutdown, PowerOffWithFlags, PowerOff, which makes five calls in that order. Suspend,
    // Hibernate and Lock ignore force.
    std::vector<DbusCall> calls;
    auto append = [&calls](std::vector<DbusCall> more) {
        calls.insert(calls.end(), more.begin(), more.end());
    };
    switch (request.action) {
        case ExitAction::LogOff:
            // Forced, gnome-session's Logout mode 2 ends the session without asking applications,
            // and logind's Terminate on the caller's own session (the path ending in auto) covers
            // every other desktop. Unforced uses mode 1, which skips the confirmation dialog, then
            // KDE's and Xfce's own logout, before Terminate.
            if (request.force)
                append({gnome("Logout", {2u}), terminateSession()});
            else
                append({gnome("Logout", {1u}), kde("logout"), xfce("Logout", {false, true}),
                        terminateSession()});
            break;
        // Halt never goes through a desktop's session manager, even unforced: only logind is
        // asked.
        case ExitAction::Halt:
            if (request.force)
                append({login("Halt", {true})});
            else
                append(loginWaiting("Halt"));
            break;
        case ExitAction::Reboot:
            if (request.force) {
                append({login("Reboot", {true})});
            } else {
                append({gnome("Reboot"), kde("logoutAndReboot"), xfce("Restart", {true})});
                append(loginWaiting("Reboot"));
            }
            break;
        case ExitAction::Suspend:
            append({login("Suspend", {true})});
            break;
        case ExitAction::Hibernate:
            append({login("Hibernate", {true})});
            break;
        case ExitAction::Lock:
            append({lockSession(), screenSaverLock()});
            break;
        case ExitAction::PowerOff:
            if (request.force) {
                append({login("PowerOff", {true})});
            } else {
                append({gnome("Shutdown"), kde("logoutAndShutdown"), xfce("Shutdown", {true})});
                append(loginWaiting("PowerOff"));
            }
            break;
    }
    return calls;
}

// Errors that say the service or method is not there: try the next way.
bool isAbsent(const QString& errorName) {
    // Disconnected counts with the missing cases, so a lost bus connection moves on to the next
    // call, for example from a session-bus desktop to logind on the system bus.
    static const QStringList kAbsent{
        "org.freedesktop.DBus.Error.ServiceUnknown", "org.freedesktop.DBus.Error.UnknownMethod",
        "org.freedesktop.DBus.Error.UnknownObject",  "org.freedesktop.DBus.Error.UnknownInterface",
        "org.freedesktop.DBus.Error.NameHasNoOwner", "org.freedesktop.DBus.Error.Disconnected"};
    return kAbsent.contains(errorName);
}

// Errors are matched by suffix, so the same kind of error from any namespace gives the same text.
// An error outside the two groups is shown with its own name appended.
std::string refusalText(const QString& errorName) {
    if (errorName.endsWith(".AccessDenied") ||
        errorName.endsWith(".InteractiveAuthorizationRequired") ||
        errorName.endsWith(".AuthFailed"))
        return kelvaro::tr("没有得到系统的授权");
    if (errorName.endsWith(".NoReply") || errorName.endsWith(".Timeout") ||
        errorName.endsWith(".TimedOut"))
        return kelvaro::tr("系统没有应答");
    return kelvaro::tr("系统返回了错误 ") + errorName.toStdString();
}

QDBusMessage messageFor(const DbusCall& call) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(call.service, call.path, call.interface, call.method);
    message.setArguments(call.args);
    // A session manager that is not running must not be started by our call.
    message.setAutoStartService(call.bus == BusKind::System);
    // Lets polkit ask the user for a password, which is why kCallTimeoutMs is so long.
    message.setInteractiveAuthorizationAllowed(true);
    return message;
}

}  // namespace

DbusPowerControl::DbusPowerControl(QObject* parent) : QObject(parent) {}

void DbusPowerControl::requestExit(const ExitRequest& request, Outcome done) {
    // For Lock the callback is wrapped. On success (an empty refusal) the screen saver's Lock is
    // also sent, without waiting for its answer, before the caller hears the result. A refusal
    // passes through unchanged.
    if (request.action == ExitAction::Lock) {
        // Logind only passes the lock on: where no locker of the desktop listens to it,
        // the desktop's screen saver is asked as well.
        done = [this, done = std::move(done)](const std::string& refusal) {
            if (refusal.empty()) sendWithoutAnswer(screenSaverLock());
            done(refusal);
        };
    }
    tryCall(callsFor(request), 0, std::move(done));
}

// A login manager that does not answer in time leaves the choice open.
PowerSupport DbusPowerControl::support() const {
    const auto ask = [](const char* method) -> std::optional<bool> {
        QDBusMessage message = messageFor(login(method, {}));
        // A Can* question must not prompt for a password, so interactive authorization is turned
        // off on the built message.
        message.setInteractiveAuthorizationAllowed(false);
        const QDBusMessage reply =
            QDBusConnection::systemBus().call(message, QDBus::Block, kSupportTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        const QString answer = reply.arguments().constFirst().toString();
        // logind answers yes, no, challenge or na. Only no and na count as unsupported, so
        // challenge, which is allowed after authentication, counts as supported.
        return answer != QLatin1String("na") && answer != QLatin1String("no");
    };
    return {ask("CanSuspend").value_or(true), ask("CanHibernate").value_or(true)};
}

// No reply is awaited, so any error from this call goes unseen.
void DbusPowerControl::sendWithoutAnswer(const DbusCall& call) {
    QDBusConnection bus =
        call.bus == BusKind::System ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
    bus.send(messageFor(call));
}

void DbusPowerControl::tryCall(std::vector<DbusCall> calls, std::size_t next, Outcome done) {
    // Reached when every call in the list answered as absent, or when the list was empty.
    if (next >= calls.size()) {
        qCWarning(lcPlatform).noquote() << "no power service on the buses answered";
        done(kelvaro::tr("找不到系统的电源管理服务"));
        return;
    }
    const DbusCall& call = calls[next];
    QDBusConnection bus =
        call.bus == BusKind::System ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
    // The watcher is parented to this object and the connection's context is this object too, so
    // neither the watcher nor the handler outlives it. deleteLater frees the watcher after it has
    // answered.
    auto* watcher =
        new QDBusPendingCallWatcher(bus.asyncCall(messageFor(call), kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher, calls = std::move(calls), next, done = std::move(done)]() mutable {
                watcher->deleteLater();
                const QDBusMessage reply = watcher->reply();
                // Any reply that is not an error counts as success, whatever it carries.
                if (reply.type() != QDBusMessage::ErrorMessage) {
                    done({});
                } else if (isAbsent(reply.errorName())) {
                    qCDebug(lcPlatform).noquote() << "D-Bus" << calls[next].service << calls[next].method
                                        << "absent:" << reply.errorName();
                    tryCall(std::move(calls), next + 1, std::move(done));
                } else {
                    qCWarning(lcPlatform).noquote() << "D-Bus" << calls[next].service << calls[next].method
                                          << "failed:" << reply.errorName()
                                          << reply.errorMessage();
                    done(refusalText(reply.errorName()));
                }
            });
}

}  // namespace kelvaro
