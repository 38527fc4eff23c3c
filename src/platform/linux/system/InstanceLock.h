#pragma once
// The lock that decides which copy of the program runs. The running copy holds it for its
// whole life and the kernel lets it go when that copy ends, however it ends (SIGKILL, a
// crash), so it is never stale. It is an open-file-description lock on a file in the user's
// private folder: programs the copy starts do not inherit it, and a copy that is stopped or
// too busy to answer still holds it.
#include <string>

#include "platform/linux/system/UnixSocket.h"

namespace kelvaro {

class InstanceLock {
public:
    explicit InstanceLock(std::string path) : path_(std::move(path)) {}

    enum class Take {
        Taken,          // ours until this object goes
        HeldElsewhere,  // a live process holds it
        Failed,         // the file cannot be opened or locked; error() says why
    };
    Take tryTake();
    // Whether a live process (this one included) holds it now; takes nothing.
    bool isHeld() const;
    const std::string& error() const { return error_; }

private:
    std::string path_;
    UniqueFd fd_;
    std::string error_;
};

}  // namespace kelvaro
