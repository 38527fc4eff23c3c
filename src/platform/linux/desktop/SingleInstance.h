#pragma once
// One running copy per user: the copy that holds the instance lock runs and listens on a
// local socket; a later start connects, asks it to show itself and ends. A later start never
// runs while a live copy holds the lock, even one too stalled to answer. The command line asks
// the running copy over the same socket, one request line at a time.
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/system/InstanceLock.h"
#include "platform/linux/system/UnixSocket.h"

class QSocketNotifier;

namespace kelvaro {

class RequestConnection;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the program; the user id is added to it.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class Claim {
        First,           // holding the lock, listening for later starts
        AlreadyRunning,  // the running copy has been sent the instance message
        Failed,          // cannot listen, or the running copy did not answer in time
    };
    // While another copy holds the lock but does not answer, tries again for `patience`.
    static constexpr std::chrono::milliseconds kPatience{10000};
    Claim claim(std::chrono::milliseconds patience = kPatience);
    // Why the claim failed, for the user.
    QString errorText() const { return errorText_; }

    // Answers a request line of the command line; the answer goes back on the same socket.
    using RequestHandler = std::function<std::string(const std::string& line)>;
    void setRequestHandler(RequestHandler handler) { handler_ = std::move(handler); }

    // Sends one request line to the running copy and returns its answer lines as they
    // came, up to the one `isLast` accepts; nullopt when it cannot be reached. Claims nothing.
    std::optional<QStringList> ask(const QByteArray& request,
                                   const std::function<bool(const QByteArray&)>& isLast,
                                   int timeoutMs) const;

    // Private per-user folder (0700) holding the socket and its lock.
    static QString privateFolder();
    QString socketPath() const { return socketPath_; }
    // Whether a copy holds the lock: running, even when it does not answer.
    bool isRunning() const { return !socketPath_.isEmpty() && lock_.isHeld(); }

signals:
    void instanceMessage();

private:
    bool notifyRunning();
    Claim listen();
    UniqueFd connectToRunning(int timeoutMs) const;
    void acceptConnections();
    bool dropOldestIdle();
    void pauseAccepting();
    void resumeAccepting();
    void forget(RequestConnection* request);
    std::string serveLine(const std::string& line);

    Claim fail(const QString& reason);
    std::string nativePath() const;

    QString socketPath_;
    QString errorText_;
    InstanceLock lock_;
    UniqueFd listening_;
    std::unique_ptr<QSocketNotifier> connecting_;
    std::vector<RequestConnection*> requests_;  // open, oldest first
    RequestHandler handler_;
};

}  // namespace kelvaro
