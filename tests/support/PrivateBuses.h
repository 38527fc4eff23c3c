#pragma once
// Two private dbus-daemons, one of type system and one of type session, listening on
// sockets inside a test's own folder, so that nothing a test does can reach the
// machine's real buses (and so its real power control). Plain POSIX: usable by core,
// platform and end-to-end tests alike.
#include <sys/types.h>
#include <string>
#include <vector>

namespace kelvaro::test {

enum class Bus { System, Session };

class PrivateBuses {
public:
    // Starts both daemons with configuration files written into `folder` (an absolute
    // path short enough for a socket name) and points DBUS_SYSTEM_BUS_ADDRESS and
    // DBUS_SESSION_BUS_ADDRESS of this process at them. Throws std::runtime_error.
    explicit PrivateBuses(std::string folder);
    ~PrivateBuses();  // stops every process it started
    PrivateBuses(const PrivateBuses&) = delete;
    PrivateBuses& operator=(const PrivateBuses&) = delete;

    const std::string& folder() const { return folder_; }
    const std::string& address(Bus bus) const;

    // Starts `/usr/bin/python3 -m dbusmock` with a template file on the bus, logging every
    // call to `logPath`, and returns once `busName` has an owner. `parameters` is the
    // template's JSON parameter text (empty for none). Throws std::runtime_error.
    void startMock(Bus bus, const std::string& templatePath, const std::string& busName,
                   const std::string& logPath, const std::string& parameters = {});

    // Stops every mock service started so far; the buses stay.
    void stopMocks();

    // Whether a name has an owner on the bus.
    bool nameHasOwner(Bus bus, const std::string& busName) const;

    // True only when both address variables of this process name sockets inside
    // `folder`. Every test that may reach D-Bus checks this first and refuses otherwise.
    static bool confinedTo(const std::string& folder);

private:
    pid_t startDaemon(Bus bus, std::string& address);
    void stop(pid_t pid);

    std::string folder_;
    std::string systemAddress_;
    std::string sessionAddress_;
    std::vector<pid_t> daemons_;
    std::vector<pid_t> mocks_;
};

}  // namespace kelvaro::test
