#pragma once
// One running copy per user: the first start listens on a local socket, a later start
// connects, asks the first to show itself and ends. The command line asks the first copy
// over the same socket, one request line at a time.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/linux/system/UnixSocket.h"

class QSocketNotifier;

namespace kelvaro {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the program; the user id is added to it.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class Claim {
        First,           // listening for later starts
        AlreadyRunning,  // the running copy has been sent the instance message
        Failed,          // cannot listen: later starts would never find this one
    };
    Claim claim();
    // Why the claim failed, for the user.
    QString errorText() const { return errorText_; }

    // Answers a request line of the command line; the answer goes back on the same socket.
    using RequestHandler = std::function<std::string(const std::string& line)>;
    void setRequestHandler(RequestHandler handler) { handler_ = std::move(handler); }

    // Sends one request line to the running copy and returns its answer lines as they
    // came, up to the one `isLast` accepts; nullopt when no copy is running. Claims nothing.
    std::optional<QStringList> ask(const QByteArray& request,
                                   const std::function<bool(const QByteArray&)>& isLast,
                                   int timeoutMs) const;

    // Private per-user folder (0700) holding the socket and its lock.
    static QString privateFolder();
    QString socketPath() const { return socketPath_; }

signals:
    void instanceMessage();

private:
    bool notifyRunning();
    void acceptConnections();
    std::string serveLine(const std::string& line);

    Claim fail(const QString& reason);
    std::string nativePath() const;

    QString socketPath_;
    QString errorText_;
    UniqueFd listening_;
    std::unique_ptr<QSocketNotifier> connecting_;
    RequestHandler handler_;
};

}  // namespace kelvaro
