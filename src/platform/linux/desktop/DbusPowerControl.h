#pragma once
// Exit requests over D-Bus: "force" straight to the login manager; "wait" through the
// running desktop's session manager so applications can save, else the login manager.
// Suspend, hibernate and lock go to the login manager, which may ask for a password.
#include <QObject>
#include <vector>

#include "platform/PowerControl.h"

namespace kelvaro {

struct DbusCall;

class DbusPowerControl : public QObject, public PowerControl {
    Q_OBJECT
public:
    explicit DbusPowerControl(QObject* parent = nullptr);

    void requestExit(const ExitRequest& request, Outcome done) override;
    std::string osFamily() const override { return {}; }  // no privilege to enable here
    void enableShutdownPrivilege() override {}
    // Asked afresh each time (the task settings dialog opens): a machine may gain or lose
    // swap, or a policy may change, while the program runs.
    PowerSupport support() const override;

private:
    void sendWithoutAnswer(const DbusCall& call);
    void tryCall(std::vector<DbusCall> calls, std::size_t next, Outcome done);
};

}  // namespace kelvaro
