#include "platform/linux/desktop/SingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QSocketNotifier>

#include "platform/linux/desktop/PlatformLog.h"
#include "platform/linux/desktop/RequestConnection.h"
#include "translation/Translation.h"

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
}

SingleInstance::~SingleInstance() {
    // Later starts then find no socket rather than one nobody answers.
    if (listening_) ::unlink(nativePath().c_str());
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
        return fail(QString::fromStdString(kelvaro::tr("没有只属于当前用户的运行时文件夹（XDG_RUNTIME_DIR）")));
    QLockFile lock(socketPath_ + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(5000)) {
        if (notifyRunning()) return Claim::AlreadyRunning;
        return fail(QString::fromStdString(kelvaro::tr("无法锁定“%1”")).arg(socketPath_ + QStringLiteral(".lock")));
    }
    if (notifyRunning()) return Claim::AlreadyRunning;
    const std::string path = nativePath();
    ::unlink(path.c_str());  // left behind by a crash
    std::string error;
    listening_ = listenAt(path, error);
    if (!listening_)
        return fail(QString::fromStdString(kelvaro::tr("无法在“%1”上监听：%2"))
                        .arg(socketPath_, QString::fromLocal8Bit(error.c_str())));
    connecting_ = std::make_unique<QSocketNotifier>(listening_.get(), QSocketNotifier::Read);
    connect(connecting_.get(), &QSocketNotifier::activated, this,
            &SingleInstance::acceptConnections);
    return Claim::First;
}

std::string SingleInstance::nativePath() const {
    return QFile::encodeName(socketPath_).toStdString();
}

SingleInstance::Claim SingleInstance::fail(const QString& reason) {
    errorText_ = reason;
    qCWarning(lcPlatform).noquote() << "single instance:" << reason;
    return Claim::Failed;
}

bool SingleInstance::notifyRunning() {
    const UniqueFd socket = connectTo(nativePath(), kConnectTimeoutMs);
    if (!socket) return false;
    sendAll(socket.get(), kInstanceMessage, kConnectTimeoutMs);
    return true;
}

std::optional<QStringList> SingleInstance::ask(const QByteArray& request,
                                               const std::function<bool(const QByteArray&)>& isLast,
                                               int timeoutMs) const {
    if (socketPath_.isEmpty()) return std::nullopt;
    const UniqueFd socket = connectTo(nativePath(), kConnectTimeoutMs);
    if (!socket) return std::nullopt;
    QStringList lines;
    if (!sendAll(socket.get(), std::string_view(request.constData(), request.size()), timeoutMs))
        return lines;
    std::string input;
    do {
        std::size_t end;
        while ((end = input.find('\n')) != std::string::npos) {
            const QByteArray line = QByteArray::fromStdString(input.substr(0, end + 1));
            input.erase(0, end + 1);
            lines << QString::fromUtf8(line.chopped(1));
            if (isLast(line)) return lines;
        }
    } while (readSome(socket.get(), input, timeoutMs) == ReadResult::Data);
    return lines;
}

std::string SingleInstance::serveLine(const std::string& line) {
    if (line == kInstanceMessage) {
        emit instanceMessage();
        return {};
    }
    return handler_ ? handler_(line) : std::string();
}

void SingleInstance::acceptConnections() {
    while (UniqueFd socket = acceptFrom(listening_.get())) {
        // The folder is private already; a peer of another user got in some other way.
        if (peerUid(socket.get()) != ::getuid()) {
            qCWarning(lcPlatform) << "single instance: refused a connection of another user";
            continue;
        }
        new RequestConnection(
            std::move(socket), [this](const std::string& line) { return serveLine(line); }, this);
    }
}

}  // namespace kelvaro
