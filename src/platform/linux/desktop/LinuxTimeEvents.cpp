/*
 * Reports two events to the one handler set by setHandler. A clock set is seen when a read of the
 * timerfd fails with ECANCELED. The end of a sleep comes from logind's signal, which is joined by
 * a single-shot timer after construction. If either source fails, only that event goes unreported.
 */
#include "platform/linux/desktop/LinuxTimeEvents.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QTimer>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/linux/desktop/PlatformLog.h"

namespace kelvaro {

namespace {

constexpr time_t kYearSeconds = 365 * 24 * 3600;

}  // namespace

LinuxTimeEvents::LinuxTimeEvents(int logindAfterMs, QObject* parent) : QObject(parent) {
    // The single-shot timer belongs to this object, so it never fires after destruction. logind is
    // scheduled even when the timerfd below fails.
    QTimer::singleShot(logindAfterMs, this, &LinuxTimeEvents::listenToLogind);
    timerFd_ = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timerFd_ < 0 || !armClockWatch()) {
        qCWarning(lcPlatform).noquote() << "clock changes not watched:" << std::strerror(errno);
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(timerFd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &LinuxTimeEvents::readClockWatch);
}

LinuxTimeEvents::~LinuxTimeEvents() {
    // The notifier is destroyed before the descriptor it watches is closed.
    notifier_.reset();
    if (timerFd_ >= 0) ::close(timerFd_);
}

void LinuxTimeEvents::setHandler(std::function<void(TimeEvent)> handler) {
    handler_ = std::move(handler);
}

// An absolute timer a year ahead, never meant to expire: only its cancellation counts.
bool LinuxTimeEvents::armClockWatch() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    itimerspec far{};
    // kYearSeconds is 31,536,000, so in practice a read ends only because the clock was set.
    far.it_value.tv_sec = now.tv_sec + kYearSeconds;
    return ::timerfd_settime(timerFd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far,
                             nullptr) == 0;
}

void LinuxTimeEvents::readClockWatch() {
    std::uint64_t expirations = 0;
    const ssize_t length = ::read(timerFd_, &expirations, sizeof expirations);
    // clockSet is taken from errno straight after the read, before armClockWatch can change it.
    // EAGAIN means nothing was pending.
    const bool clockSet = length < 0 && errno == ECANCELED;
    if (length < 0 && errno == EAGAIN) return;
    // The timer is re-armed after every read, from the current clock, so watching goes on. If that
    // fails, the notifier is dropped and no later clock set is seen.
    if (!armClockWatch()) {
        qCWarning(lcPlatform).noquote() << "clock changes no longer watched:" << std::strerror(errno);
        notifier_.reset();
    }
    if (clockSet) tell(TimeEvent::ClockSet);
}

void LinuxTimeEvents::listenToLogind() {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected() ||
        !bus.connect(QStringLiteral("org.freedesktop.login1"),
                     QStringLiteral("/org/freedesktop/login1"),
                     QStringLiteral("org.freedesktop.login1.Manager"),
                     QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool))))
        qCDebug(lcPlatform) << "no logind: the end of a suspend is seen at the next wake-up";
}

void LinuxTimeEvents::prepareForSleep(bool sleeping) {
    // logind sends true before sleeping and false on waking; only the wake is reported.
    if (!sleeping) tell(TimeEvent::Resumed);
}

void LinuxTimeEvents::tell(TimeEvent event) {
    if (handler_) handler_(event);
}

}  // namespace kelvaro
