#include "platform/linux/desktop/InotifyFileWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/linux/desktop/PlatformLog.h"

namespace kelvaro {

namespace {

// A write is seen when the writer closes the file, so a half-written file is not read.
constexpr std::uint32_t kFileEvents = IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                      IN_MOVED_TO;
// The folder itself going away takes the file with it.
constexpr std::uint32_t kFolderEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_Q_OVERFLOW;

}  // namespace

InotifyFileWatch::~InotifyFileWatch() {
    close();
}

void InotifyFileWatch::close() {
    notifier_.reset();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool InotifyFileWatch::watch(const std::string& path, std::function<void()> changed) {
    close();
    const std::filesystem::path file(path);
    std::string folder = file.parent_path().string();
    if (folder.empty()) folder = ".";
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0 || ::inotify_add_watch(fd_, folder.c_str(), kFileEvents | kFolderEvents | IN_ONLYDIR) < 0) {
        qCWarning(lcPlatform).noquote()
            << "cannot watch" << QString::fromStdString(folder) << ":" << std::strerror(errno);
        close();
        return false;
    }
    name_ = file.filename().string();
    changed_ = std::move(changed);
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readEvents(); });
    return true;
}

// Everything queued is read at once; one call to `changed` answers for all of it.
void InotifyFileWatch::readEvents() {
    alignas(inotify_event) char buffer[4096];
    bool ours = false;
    for (;;) {
        const ssize_t length = ::read(fd_, buffer, sizeof buffer);
        if (length <= 0) break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if ((event->mask & (kFolderEvents | IN_IGNORED)) != 0 ||
                (event->len > 0 && name_ == event->name))
                ours = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    if (ours && changed_) changed_();
}

}  // namespace kelvaro
