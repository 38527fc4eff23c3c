#pragma once
// Whether the desktop has a tray host, and when that changes: a panel restarted, a tray
// extension switched on or off. Neither the X tray selection nor the StatusNotifier host
// announces itself to Qt's public API: the answer is asked again when the desktop's own
// events say it may have changed (the composition connects them to poll()), else every few
// seconds.
#include <QObject>
#include <QTimer>
#include <functional>

namespace kelvaro::qt {

class TrayHostWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 5000;

    explicit TrayHostWatch(QObject* parent = nullptr);

    bool isAvailable() const { return probe_(); }
    // Replaces the question asked of the desktop; for tests.
    void setProbe(std::function<bool()> probe);
    void start();
    // Events tell when to ask: no more asking every few seconds, which would wake the
    // hidden program a dozen times a minute.
    void followEvents() { timer_.stop(); }
    // Whether it still asks every kPollMs.
    bool isAsking() const { return timer_.isActive(); }
    // Asks now; the timer calls it every kPollMs.
    void poll();

signals:
    void availabilityChanged(bool available);

private:
    std::function<bool()> probe_;
    bool last_ = false;
    QTimer timer_;
};

}  // namespace kelvaro::qt
