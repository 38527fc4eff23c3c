/*
 * Asks a probe on a timer and emits availabilityChanged only when the answer differs from the last
 * one recorded.
 */
#include "ui/qt/mainwindow/TrayHostWatch.h"

#include <QSystemTrayIcon>

namespace kelvaro::qt {

TrayHostWatch::TrayHostWatch(QObject* parent)
    : QObject(parent), probe_([] { return QSystemTrayIcon::isSystemTrayAvailable(); }) {
    timer_.setInterval(kPollMs);
    connect(&timer_, &QTimer::timeout, this, &TrayHostWatch::poll);
}

void TrayHostWatch::setProbe(std::function<bool()> probe) {
    probe_ = std::move(probe);
    last_ = probe_();
}

void TrayHostWatch::start() {
    // The baseline is taken first, so the first tick reports a real change rather than the
    // starting state.
    last_ = probe_();
    timer_.start();
}

void TrayHostWatch::poll() {
    const bool now = probe_();
    if (now == last_) return;
    last_ = now;
    emit availabilityChanged(now);
}

}  // namespace kelvaro::qt
