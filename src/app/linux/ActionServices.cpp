/*
 * Builds a task's notice and action services from the platform's restarter, work area, files,
 * sound, power and launcher. Each member is made from those before it: board to notice list to
 * task notice to power actions. Restarting goes through the shared routine with the whole program
 * state.
 */
#include "app/linux/ActionServices.h"

#include <QTimer>

#include "core/actions/ExitRequestHold.h"
#include "core/actions/SelfRestart.h"

namespace kelvaro {

ActionServices::ActionServices(Platform& platform, ConfigFile& config, ProgramState& state,
                               MessageDialog& messages, TaskControl& tasks)
    : state_(state),
      messages_(messages),
      restarter_(*platform.restarter),
      notices_(NoticeContext{board_, tasks, *platform.workArea}),
      sound_(config, *platform.files, *platform.sound, state.executablePath),
      notice_(config, notices_, sound_),
      actions_(config, state, *platform.power, *platform.launcher, messages, notice_) {
    // Accepted power requests get their check run once, ExitRequestHold::kGiveBackMs later, on a
    // single-shot Qt timer; the value is cast because QTimer takes milliseconds as int.
    actions_.watchAcceptedRequests(*platform.clock, [](std::function<void()> check) {
        QTimer::singleShot(static_cast<int>(ExitRequestHold::kGiveBackMs), std::move(check));
    });
}

void ActionServices::RestartSelf() {
    kelvaro::RestartSelf(restarter_, state_, messages_);
}

}  // namespace kelvaro
