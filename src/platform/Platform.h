#pragma once
// Every service of the operating system the program uses, as interfaces. One factory per
// system fills it; tests fill it with fakes.
#include <memory>

#include "platform/AutostartEntries.h"
#include "platform/ConditionSources.h"
#include "platform/AwakeClock.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/FileWatch.h"
#include "platform/HotKeys.h"
#include "platform/Log.h"
#include "platform/PlacementStore.h"
#include "platform/PowerControl.h"
#include "platform/ProgramLauncher.h"
#include "platform/SelfRestarter.h"
#include "platform/SoundPlayer.h"
#include "platform/TimeEvents.h"
#include "platform/WorkArea.h"

namespace kelvaro {

struct Platform {
    // First, so that it outlives the services that write through it.
    std::unique_ptr<FileSystem> files;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<AwakeClock> awakeClock;
    std::unique_ptr<TimeEvents> timeEvents;
    std::unique_ptr<FileWatch> settingsWatch;
    std::unique_ptr<HotKeys> hotKeys;
    std::unique_ptr<PlacementStore> placement;
    std::unique_ptr<AutostartEntries> autostart;
    std::unique_ptr<PowerControl> power;
    std::unique_ptr<ProgramLauncher> launcher;
    std::unique_ptr<SoundPlayer> sound;
    std::unique_ptr<WorkArea> workArea;
    std::unique_ptr<SelfRestarter> restarter;
    std::unique_ptr<Log> log;
    // Empty where the system measures no condition: such tasks are then refused.
    ConditionSources conditions;
};

}  // namespace kelvaro
