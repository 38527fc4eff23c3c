#pragma once
// Exit requests over D-Bus: "force" straight to the login manager; "wait" through the
// running desktop's session manager so applications can save, else the login manager.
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

private:
    void tryCall(std::vector<DbusCall> calls, std::size_t next, Outcome done);
};

}  // namespace kelvaro
