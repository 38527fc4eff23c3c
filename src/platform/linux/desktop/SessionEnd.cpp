/*
 * Turns SIGTERM into a Qt signal by the self-pipe pattern: the handler writes a byte into one end
 * of a socket pair, a notifier on the other end wakes the event loop, and readSignal drains it and
 * emits terminated. The session manager's commit request is passed on as commitRequested.
 */
#include "platform/linux/desktop/SessionEnd.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <cerrno>
#include <cstring>

#include "platform/linux/desktop/PlatformLog.h"

namespace kelvaro {

namespace {

// Both ends are -1 while no handler is installed.
int signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: the event loop reads the byte.
void onTerminate(int) {
    const char byte = 1;
    // The socket is non-blocking, so a full buffer drops the byte instead of stalling the handler;
    // a byte already waiting wakes the loop anyway.
    [[maybe_unused]] auto written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

SessionEnd::SessionEnd(QObject* parent) : QObject(parent) {
    installTerminateHandler();
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { emit commitRequested(); });
}

// Without the handler SIGTERM ends the process at once, without saving: worth a line in the log.
void SessionEnd::installTerminateHandler() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
        qCWarning(lcPlatform).noquote() << "SIGTERM not handled: socketpair:" << std::strerror(errno);
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SessionEnd::readSignal);
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    // SA_RESTART restarts system calls the signal interrupts instead of failing them with EINTR.
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, nullptr) == 0) return;
    qCWarning(lcPlatform).noquote() << "SIGTERM not handled: sigaction:" << std::strerror(errno);
    notifier_.reset();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

SessionEnd::~SessionEnd() {
    if (!notifier_) return;
    ::signal(SIGTERM, SIG_DFL);
    notifier_.reset();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void SessionEnd::readSignal() {
    char buffer[16];
    // Reads until the socket is empty, so several signals close together give one terminated.
    while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
    }
    emit terminated();
}

}  // namespace kelvaro
