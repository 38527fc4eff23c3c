#pragma once
// Whether the desktop has a tray host, and when that changes: a panel restarted, a tray
// extension switched on or off. Neither the X tray selection nor the StatusNotifier host
// announces itself to Qt's public API, so the answer is asked again every few seconds.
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
