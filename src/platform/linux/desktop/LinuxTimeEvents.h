#pragma once
// The wall clock set and the machine awake again, on Linux: a timerfd on the real-time clock
// armed with TFD_TIMER_CANCEL_ON_SET, which the kernel cancels whenever that clock is set,
// and logind's PrepareForSleep(false) on the system bus after a suspend or hibernation.
#include <QObject>
#include <QSocketNotifier>
#include <memory>

#include "platform/TimeEvents.h"

namespace kelvaro {

class LinuxTimeEvents : public QObject, public TimeEvents {
    Q_OBJECT
public:
    // logind is listened to after `logindAfterMs`: joining the system bus is not start-up work.
    static constexpr int kLogindAfterMs = 2000;
    explicit LinuxTimeEvents(int logindAfterMs = kLogindAfterMs, QObject* parent = nullptr);
    ~LinuxTimeEvents() override;

    void setHandler(std::function<void(TimeEvent)> handler) override;

private slots:
    void prepareForSleep(bool sleeping);

private:
    bool armClockWatch();
    void readClockWatch();
    void listenToLogind();
    void tell(TimeEvent event);

    int timerFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void(TimeEvent)> handler_;
};

}  // namespace kelvaro
