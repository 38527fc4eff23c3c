#pragma once
// Everything that carries out a task's action or shows its notice, on top of the program's
// shared settings, state, message box and task control.
#include "app/Platform.h"
#include "core/actions/NoticeSlots.h"
#include "core/actions/PowerActions.h"
#include "core/actions/SoundCue.h"
#include "core/actions/TaskNotice.h"
#include "core/engine/TaskControl.h"
#include "ui/qt/notice/NoticeList.h"

namespace kelvaro {

class ActionServices {
public:
    ActionServices(Platform& platform, ConfigFile& config, ProgramState& state,
                   MessageDialog& messages, TaskControl& tasks);

    PowerActions& actions() { return actions_; }
    NoticeSlots& board() { return board_; }
    // Leaves a helper that starts the program again once this process has ended.
    void RestartSelf();

private:
    ProgramState& state_;
    MessageDialog& messages_;
    SelfRestarter& restarter_;
    NoticeSlots board_;
    qt::NoticeList notices_;
    SoundCue sound_;
    TaskNotice notice_;
    PowerActions actions_;
};

}  // namespace kelvaro
