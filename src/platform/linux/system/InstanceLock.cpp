#include "platform/linux/system/InstanceLock.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

namespace kelvaro {
namespace {

// The whole file, for writing: only one holder at a time.
struct flock wholeFile() {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return lock;
}

}  // namespace

InstanceLock::Take InstanceLock::tryTake() {
    if (fd_) return Take::Taken;
    // Never removed: a copy that opened the old file while another made a new one would
    // lock a different file.
    UniqueFd fd(::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd) {
        error_ = std::strerror(errno);
        return Take::Failed;
    }
    struct flock lock = wholeFile();
    if (::fcntl(fd.get(), F_OFD_SETLK, &lock) == 0) {
        fd_ = std::move(fd);
        return Take::Taken;
    }
    if (errno == EAGAIN || errno == EACCES) return Take::HeldElsewhere;
    error_ = std::strerror(errno);
    return Take::Failed;
}

bool InstanceLock::isHeld() const {
    if (fd_) return true;
    const UniqueFd fd(::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd) return false;  // never made: nobody ever held it
    struct flock lock = wholeFile();
    return ::fcntl(fd.get(), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

}  // namespace kelvaro
