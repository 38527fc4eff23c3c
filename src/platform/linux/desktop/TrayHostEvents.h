#pragma once
// When a tray host may have come or gone, told by the desktop instead of asked for: the X
// tray's manager announcing itself on the root window (MANAGER) or its window destroyed,
// the StatusNotifier watcher's name taken or released on the session bus, and a host
// registering with that watcher or leaving it. Whether a tray is there is still Qt's
// answer; connect queued, so that Qt has seen the event first. It follows the desktop only
// after `followAfterMs` (each subscription is a round trip, not start-up work) and tells once
// then, for whatever changed in between.
#include <QAbstractNativeEventFilter>
#include <QDBusServiceWatcher>
#include <QObject>
#include <cstdint>

struct xcb_connection_t;

namespace kelvaro {

class TrayHostEvents : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    static constexpr int kFollowAfterMs = 2000;
    explicit TrayHostEvents(int followAfterMs = kFollowAfterMs, QObject* parent = nullptr);
    ~TrayHostEvents() override;
    TrayHostEvents(const TrayHostEvents&) = delete;
    TrayHostEvents& operator=(const TrayHostEvents&) = delete;

    // Whether every kind of tray this display can offer is followed: on X both kinds, which
    // needs the X connection; elsewhere Qt offers the StatusNotifier tray alone. Otherwise
    // the caller still has to ask from time to time.
    bool followsEveryTray() const { return !onX_ || connection_ != nullptr; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void mayHaveChanged();

private slots:
    void hostRegistrationChanged();

private:
    void follow();
    void followStatusNotifierHosts();
    void followXTray();
    void followTrayWindow(std::uint32_t window);

    bool onX_ = false;
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t managerAtom_ = 0;
    std::uint32_t traySelection_ = 0;
    std::uint32_t trayWindow_ = 0;
    QDBusServiceWatcher statusNotifierWatcher_;
};

}  // namespace kelvaro
