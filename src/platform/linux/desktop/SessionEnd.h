#pragma once
// Tells when the desktop session ends: SIGTERM from the session, or the session
// manager's request to save before it ends the program.
#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace kelvaro {

class SessionEnd : public QObject {
    Q_OBJECT
public:
    explicit SessionEnd(QObject* parent = nullptr);  // one per process
    ~SessionEnd() override;

signals:
    void terminated();       // close now
    void commitRequested();  // a close that follows must not be refused

private:
    void installTerminateHandler();
    void readSignal();
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace kelvaro
