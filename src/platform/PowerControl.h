#pragma once
// Asks the system to end the session or switch the machine off.
#include <functional>
#include <string>

namespace kelvaro {

// Suspend, Hibernate and Lock keep the session: the program goes on after them.
enum class ExitAction { LogOff, Halt, Reboot, PowerOff, Suspend, Hibernate, Lock };

inline bool keepsSession(ExitAction action) {
    return action == ExitAction::Suspend || action == ExitAction::Hibernate ||
           action == ExitAction::Lock;
}

// What the machine can do; unknown counts as possible (the request then tells).
struct PowerSupport {
    bool suspend = true;
    bool hibernate = true;
};

struct ExitRequest {
    ExitAction action = ExitAction::PowerOff;
    bool force = true;  // false: let applications save or object first
    friend bool operator==(const ExitRequest&, const ExitRequest&) = default;
};

class PowerControl {
public:
    // Called once, later, on the caller's thread. `refusal` is empty when the system
    // accepted the request, else a short reason for the user.
    using Outcome = std::function<void(const std::string& refusal)>;

    virtual ~PowerControl() = default;
    // Returns at once; a password prompt of the system may come up meanwhile.
    virtual void requestExit(const ExitRequest& request, Outcome done) = 0;
    // The operating-system family text; empty where no shutdown privilege exists.
    virtual std::string osFamily() const = 0;
    virtual void enableShutdownPrivilege() = 0;
    virtual PowerSupport support() const { return {}; }
    // True when requests only say what would happen: the session goes on after them.
    virtual bool rehearses() const { return false; }
};

}  // namespace kelvaro
