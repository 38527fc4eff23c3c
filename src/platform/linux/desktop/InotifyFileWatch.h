#pragma once
// A file watched through inotify on its folder: a replace by rename and a removal are seen
// as well as a write, and other files in the folder (our own temporary ones) are not.
#include <QSocketNotifier>
#include <memory>

#include "platform/FileWatch.h"

namespace kelvaro {

class InotifyFileWatch : public FileWatch {
public:
    InotifyFileWatch() = default;
    ~InotifyFileWatch() override;
    InotifyFileWatch(const InotifyFileWatch&) = delete;
    InotifyFileWatch& operator=(const InotifyFileWatch&) = delete;

    bool watch(const std::string& path, std::function<void()> changed) override;

private:
    void readEvents();
    void close();

    int fd_ = -1;
    std::string name_;
    std::function<void()> changed_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace kelvaro
