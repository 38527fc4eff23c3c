#include "platform/linux/desktop/SingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QLockFile>

#include "platform/linux/desktop/PlatformLog.h"

namespace kelvaro {

namespace {

constexpr char kInstanceMessage[] = "7558\n";
constexpr int kConnectTimeoutMs = 1000;
constexpr int kMaxSocketPath = 107;

// A folder only we can enter: ours, a real folder (no link) and mode 0700.
bool isPrivateFolder(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 0777) == 0700;
}

QString socketName(const QString& key) {
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("kelvaro-%1-%2")
        .arg(QString::fromLatin1(hash.toHex().left(12)))
        .arg(::getuid());
}

}  // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent) {
    const QString folder = privateFolder();
    if (!folder.isEmpty()) socketPath_ = folder + QLatin1Char('/') + socketName(key);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
}

QString SingleInstance::privateFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Socket names are limited in length; a very deep runtime folder cannot hold ours.
    if (!runtime.isEmpty() && runtime.size() + 40 < kMaxSocketPath && isPrivateFolder(runtime))
        return runtime;
    const QString fallback = QStringLiteral("/tmp/kelvaro-%1").arg(::getuid());
    ::mkdir(QFile::encodeName(fallback).constData(), 0700);
    return isPrivateFolder(fallback) ? fallback : QString();
}

SingleInstance::Claim SingleInstance::claim() {
    // Without a private folder another user could squat the name: never answer to a
    // stranger's socket.
    if (socketPath_.isEmpty())
        return fail(QStringLiteral("没有只属于当前用户的运行时文件夹（XDG_RUNTIME_DIR）"));
    QLockFile lock(socketPath_ + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(5000)) {
        if (notifyRunning()) return Claim::AlreadyRunning;
        return fail(QStringLiteral("无法锁定“%1”").arg(socketPath_ + QStringLiteral(".lock")));
    }
    if (notifyRunning()) return Claim::AlreadyRunning;
    QLocalServer::removeServer(socketPath_);  // left behind by a crash
    if (!server_.listen(socketPath_))
        return fail(QStringLiteral("无法在“%1”上监听：%2").arg(socketPath_, server_.errorString()));
    return Claim::First;
}

SingleInstance::Claim SingleInstance::fail(const QString& reason) {
    errorText_ = reason;
    qCWarning(lcPlatform).noquote() << "single instance:" << reason;
    return Claim::Failed;
}

bool SingleInstance::notifyRunning() {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
    socket.write(kInstanceMessage);
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::acceptConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        auto readLines = [this, socket] {
            while (socket->canReadLine())
                if (socket->readLine() == kInstanceMessage) emit instanceMessage();
        };
        connect(socket, &QLocalSocket::readyRead, this, readLines);
        connect(socket, &QLocalSocket::disconnected, this, [socket, readLines] {
            readLines();
            socket->deleteLater();
        });
        readLines();
    }
}

}  // namespace kelvaro
