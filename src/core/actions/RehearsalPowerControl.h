#pragma once
// Stands in for the system's power control while the user tries a schedule: every request
// becomes a notice of what would have happened, and the session goes on.
#include <functional>
#include <memory>
#include <string>

#include "platform/PowerControl.h"

namespace kelvaro {

class RehearsalPowerControl : public PowerControl {
public:
    using Notice = std::function<void(const std::string& text)>;

    // `real` is kept only for what does not act: the family text and what the machine can do.
    RehearsalPowerControl(std::unique_ptr<PowerControl> real, Notice notice)
        : real_(std::move(real)), notice_(std::move(notice)) {}

    void requestExit(const ExitRequest& request, Outcome done) override;
    std::string osFamily() const override { return real_->osFamily(); }
    void enableShutdownPrivilege() override {}
    PowerSupport support() const override { return real_->support(); }
    bool rehearses() const override { return true; }

    static std::string noticeText(ExitAction action);

private:
    std::unique_ptr<PowerControl> real_;
    Notice notice_;
};

}  // namespace kelvaro
