#pragma once
// The hot key on a Wayland desktop: bound through the desktop portal's GlobalShortcuts with
// the stored combination as the preferred trigger, so it works whatever window has the
// focus. The X grab (through XWayland) is kept underneath: it is all there is where the
// portal is missing or refuses, and it answers while one of our windows has the focus.
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "platform/HotKeys.h"

namespace kelvaro {

struct PortalShortcut;

enum class HotKeyMechanism {
    XGrab,          // the X server's key grab; global on X11, focus-only through XWayland
    PortalPending,  // asked the portal, no answer yet
    Portal,         // bound through the portal
};

class PortalGlobalShortcuts : public QObject, public HotKeys, protected QDBusContext {
    Q_OBJECT
public:
    // `usePortal`: false on X11, where the grab is global and the portal adds nothing.
    PortalGlobalShortcuts(std::unique_ptr<HotKeys> grab, bool usePortal,
                          QDBusConnection bus = QDBusConnection::sessionBus());

    HotKeyResult registerHotKey(int id, int modifiers, int virtualKey) override;
    void unregisterHotKey(int id) override;
    void setHandler(std::function<void(int id)> handler) override;
    // The keyboard layout is the X server's either way.
    KeyPress describeKeyPress(std::uint32_t nativeKeyCode,
                              std::uint32_t nativeModifiers) const override {
        return grab_->describeKeyPress(nativeKeyCode, nativeModifiers);
    }

    HotKeyMechanism mechanism() const { return mechanism_; }
    // Wayland when the session says so; the program itself still runs on XWayland.
    static bool isWaylandSession();

private slots:
    void response(uint response, const QVariantMap& results);
    void activated(const QDBusObjectPath& session, const QString& shortcut, qulonglong timestamp,
                   const QVariantMap& options);

private:
    struct Wanted {
        int id;
        int modifiers;
        int virtualKey;
    };
    enum class Asked { Nothing, Session, Binding };
    void createSession();
    void renewSession();
    void bind();
    QList<PortalShortcut> shortcuts() const;
    static QString shortcutId(const Wanted& wanted);
    // Whether a request's answer lists the shortcut as bound.
    static bool listsShortcut(const QVariantMap& results, const QString& id);
    void sessionResponse(uint response, const QVariantMap& results);
    void bindResponse(uint response);
    // Sends a portal call whose answer comes as a Response signal on a request object. A
    // call that fails leaves the X grab.
    void request(Asked asked, const QString& method, const QVariantList& arguments,
                 const QString& token);
    QString requestPath(const QString& token) const;
    QString nextToken();
    void fallBack();

    std::unique_ptr<HotKeys> grab_;
    bool usePortal_;
    QDBusConnection bus_;
    std::function<void(int)> handler_;
    std::optional<Wanted> wanted_;
    enum class Session { None, Creating, Open, Failed } session_ = Session::None;
    QString sessionHandle_;
    Asked asked_ = Asked::Nothing;
    QString pendingRequest_;  // the request object whose Response is awaited
    QString askedId_;         // the shortcut the session was asked for
    bool askAgain_ = false;   // the key changed while a request was on its way
    int tokens_ = 0;
    HotKeyMechanism mechanism_ = HotKeyMechanism::XGrab;
};

}  // namespace kelvaro
