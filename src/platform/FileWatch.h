#pragma once
// Tells when a file may have changed, so that nothing has to look at it in between.
#include <functional>
#include <string>

namespace kelvaro {

class FileWatch {
public:
    virtual ~FileWatch() = default;
    // `changed` runs from the event loop after the file at `path` was written, replaced
    // (a rename over it), created or removed, by this program or another; one call may stand
    // for several changes. Watching again replaces the earlier watch. False when the system
    // cannot watch it: the caller then learns of changes only when it reads.
    virtual bool watch(const std::string& path, std::function<void()> changed) = 0;
};

}  // namespace kelvaro
