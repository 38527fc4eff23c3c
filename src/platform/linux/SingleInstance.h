#pragma once
// One running copy per user: the first start listens on a local socket, a later start
// connects, asks the first to show itself and ends. The command line asks the first copy
// over the same socket, one request line at a time.
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

class QLocalSocket;

namespace kelvaro {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the program; the user id is added to it.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);

    // False when a running copy was found and has been sent the instance message; true
    // when this process is the first (it then listens for later starts).
    bool claim();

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
    void acceptConnection();
    void serveLine(QLocalSocket* socket, const QByteArray& line);

    QString socketPath_;
    QLocalServer server_;
    RequestHandler handler_;
};

}  // namespace kelvaro
