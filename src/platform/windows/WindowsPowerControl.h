#pragma once
// Exit requests through ExitWindowsEx, after the shutdown privilege has been enabled.
#include <functional>

#include "platform/PowerControl.h"

namespace kelvaro {

// The ExitWindowsEx flags of a request: log off 0, halt 1, restart 2, power off 8, and 4
// added when applications are forced to close.
unsigned int exitWindowsFlags(const ExitRequest& request);

class WindowsPowerControl : public PowerControl {
public:
    // What asks the system to exit; true when it accepted. ExitWindowsEx unless replaced.
    using ExitCall = std::function<bool(unsigned int flags)>;

    WindowsPowerControl();
    explicit WindowsPowerControl(ExitCall exit) : exit_(std::move(exit)) {}

    void requestExit(const ExitRequest& request, Outcome done) override;
    // "Windows NT/2000/XP" on the NT platform, which every supported Windows is.
    std::string osFamily() const override;
    void enableShutdownPrivilege() override;

private:
    ExitCall exit_;
};

}  // namespace kelvaro
