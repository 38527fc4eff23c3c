#pragma once
// One running copy per user: the first start listens on a local socket, a later start
// connects, asks the first to show itself and ends.
#include <QLocalServer>
#include <QObject>
#include <QString>

namespace kelvaro {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the program; the user id is added to it.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);

    enum class Claim {
        First,           // listening for later starts
        AlreadyRunning,  // the running copy has been sent the instance message
        Failed,          // cannot listen: later starts would never find this one
    };
    Claim claim();
    // Why the claim failed, for the user.
    QString errorText() const { return errorText_; }

    // Private per-user folder (0700) holding the socket and its lock.
    static QString privateFolder();
    QString socketPath() const { return socketPath_; }

signals:
    void instanceMessage();

private:
    bool notifyRunning();
    void acceptConnection();

    Claim fail(const QString& reason);

    QString socketPath_;
    QString errorText_;
    QLocalServer server_;
};

}  // namespace kelvaro
