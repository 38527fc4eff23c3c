#include "platform/linux/desktop/SingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>

#include "platform/linux/desktop/PlatformLog.h"
#include "platform/linux/desktop/RequestConnection.h"
#include "translation/Translation.h"

namespace kelvaro {

namespace {

constexpr char kInstanceMessage[] = "7558\n";
constexpr int kConnectTimeoutMs = 1000;
constexpr unsigned long kRetryPauseMs = 100;
// Later starts served at once; each sends one line and reads one answer.
constexpr std::size_t kMostRequests = 32;
constexpr int kAcceptPauseMs = 1000;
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

bool isOutOfDescriptors(int error) {
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

QString socketPathFor(const QString& key) {
    const QString folder = SingleInstance::privateFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + socketName(key);
}

}  // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent),
      socketPath_(socketPathFor(key)),
      lock_(QFile::encodeName(socketPath_ + QStringLiteral(".lock")).toStdString()) {}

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

// The lock decides: a copy that holds it runs, whether or not it answers. One that answers
// is asked to show itself; one that does not (stopped, busy, its queue full) is given time.
SingleInstance::Claim SingleInstance::claim(std::chrono::milliseconds patience) {
    // Without a private folder another user could squat the name: never answer to a
    // stranger's socket.
    if (socketPath_.isEmpty())
        return fail(QString::fromStdString(kelvaro::tr("没有只属于当前用户的运行时文件夹（XDG_RUNTIME_DIR）")));
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        switch (lock_.tryTake()) {
            case InstanceLock::Take::Taken:
                return listen();
            case InstanceLock::Take::HeldElsewhere:
                if (notifyRunning()) return Claim::AlreadyRunning;
                break;
            case InstanceLock::Take::Failed:
                return fail(QString::fromStdString(kelvaro::tr("无法锁定“%1”：%2"))
                                .arg(socketPath_ + QStringLiteral(".lock"),
                                     QString::fromLocal8Bit(lock_.error().c_str())));
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return fail(QString::fromStdString(kelvaro::tr("无法锁定“%1”")).arg(socketPath_ + QStringLiteral(".lock")));
        QThread::msleep(kRetryPauseMs);
    }
}

// Holding the lock, this copy is the one: a socket file left there is a dead copy's.
SingleInstance::Claim SingleInstance::listen() {
    const std::string path = nativePath();
    ::unlink(path.c_str());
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
    const UniqueFd socket = connectToRunning(timeoutMs);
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

// A copy that holds the lock is there even while its queue is full or it is stopped for a
// moment: it is tried again until the time is up.
UniqueFd SingleInstance::connectToRunning(int timeoutMs) const {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (UniqueFd socket = connectTo(nativePath(), kConnectTimeoutMs)) return socket;
        if (!isRunning() || std::chrono::steady_clock::now() >= deadline) return {};
        QThread::msleep(kRetryPauseMs);
    }
}

std::string SingleInstance::serveLine(const std::string& line) {
    if (line == kInstanceMessage) {
        emit instanceMessage();
        return {};
    }
    return handler_ ? handler_(line) : std::string();
}

// Later starts are served a bounded number at a time, so that idle connections can neither
// use up this process's descriptors nor keep others out: past the bound, or when descriptors
// run out, the oldest idle connection is closed; with none to close, accepting pauses (a
// listening socket with a waiting peer would otherwise wake the loop without end).
void SingleInstance::acceptConnections() {
    for (;;) {
        if (requests_.size() >= kMostRequests && !dropOldestIdle()) return pauseAccepting();
        UniqueFd socket = acceptFrom(listening_.get());
        if (!socket) {
            if (!isOutOfDescriptors(errno)) return;  // nobody is waiting
            if (dropOldestIdle()) continue;
            qCWarning(lcPlatform) << "single instance: out of file descriptors";
            return pauseAccepting();
        }
        // The folder is private already; a peer of another user got in some other way.
        if (peerUid(socket.get()) != ::getuid()) {
            qCWarning(lcPlatform) << "single instance: refused a connection of another user";
            continue;
        }
        auto* request = new RequestConnection(
            std::move(socket), [this](const std::string& line) { return serveLine(line); }, this);
        requests_.push_back(request);
        connect(request, &QObject::destroyed, this, [this, request] { forget(request); });
    }
}

bool SingleInstance::dropOldestIdle() {
    const auto idle = std::find_if(requests_.begin(), requests_.end(),
                                   [](const RequestConnection* request) { return request->isIdle(); });
    if (idle == requests_.end()) return false;
    RequestConnection* request = *idle;
    requests_.erase(idle);
    request->drop();
    return true;
}

void SingleInstance::pauseAccepting() {
    if (!connecting_->isEnabled()) return;
    connecting_->setEnabled(false);
    QTimer::singleShot(kAcceptPauseMs, this, [this] { resumeAccepting(); });
}

void SingleInstance::resumeAccepting() {
    if (connecting_ && !connecting_->isEnabled()) connecting_->setEnabled(true);
}

void SingleInstance::forget(RequestConnection* request) {
    std::erase(requests_, request);
    resumeAccepting();
}

}  // namespace kelvaro
