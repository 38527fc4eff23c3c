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

    // False when a running copy was found and has been sent the instance message; true
    // when this process is the first (it then listens for later starts).
    bool claim();

    // Private per-user folder (0700) holding the socket and its lock.
    static QString privateFolder();
    QString socketPath() const { return socketPath_; }

signals:
    void instanceMessage();

private:
    bool notifyRunning();
    void acceptConnection();

    QString socketPath_;
    QLocalServer server_;
};

}  // namespace kelvaro
