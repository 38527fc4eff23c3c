/*
 * Fills a Platform with the Linux implementations, each owned by its unique_ptr, and derives the
 * per-user settings folder from the environment. Some services borrow others: the placement store
 * and the autostart entries are built on the file system object, so that one has to be set first.
 * The hot keys and the idle time are both told whether the session is Wayland.
 */
#include "app/linux/LinuxPlatform.h"

#include <QtGlobal>

#include "core/config/ConfigLocation.h"
#include "core/settings/IniPlacementStore.h"
#include "platform/linux/desktop/CanberraSoundPlayer.h"
#include "platform/linux/desktop/DesktopIdleTime.h"
#include "platform/linux/desktop/DbusPowerControl.h"
#include "platform/linux/desktop/InotifyFileWatch.h"
#include "platform/linux/desktop/LinuxSelfRestarter.h"
#include "platform/linux/desktop/PidfdProgramWatch.h"
#include "platform/linux/desktop/LinuxTimeEvents.h"
#include "platform/linux/desktop/PortalGlobalShortcuts.h"
#include "platform/linux/desktop/QtLog.h"
#include "platform/linux/desktop/QtProgramLauncher.h"
#include "platform/linux/desktop/ScreenWorkArea.h"
#include "platform/linux/desktop/X11HotKeys.h"
#include "platform/linux/system/PosixFileSystem.h"
#include "platform/linux/system/ProcCounters.h"
#include "platform/linux/system/SystemAwakeClock.h"
#include "platform/linux/system/SystemClock.h"
#include "platform/linux/system/XdgAutostartEntries.h"

namespace kelvaro {

// An unset variable reaches resolveConfigHome as an empty string, since qEnvironmentVariable
// returns an empty QString then; the choice between the two is resolveConfigHome's.
std::string configHomeFromEnvironment() {
    return resolveConfigHome(qEnvironmentVariable("XDG_CONFIG_HOME").toStdString(),
                             qEnvironmentVariable("HOME").toStdString());
}

// Order matters where a later service dereferences platform.files, which must already hold its
// object.
Platform makeLinuxPlatform(const std::string& configHome) {
    Platform platform;
    platform.files = std::make_unique<PosixFileSystem>();
    platform.clock = std::make_unique<SystemClock>();
    platform.awakeClock = std::make_unique<SystemAwakeClock>();
    platform.timeEvents = std::make_unique<LinuxTimeEvents>();
    platform.settingsWatch = std::make_unique<InotifyFileWatch>();
    // The X11 hot keys are passed inside the portal shortcuts, together with whether the session
    // is Wayland.
    platform.hotKeys = std::make_unique<PortalGlobalShortcuts>(
        std::make_unique<X11HotKeys>(), PortalGlobalShortcuts::isWaylandSession());
    // Both stores get their paths under configHome from their own defaultPath and defaultFolder.
    platform.placement = std::make_unique<IniPlacementStore>(
        *platform.files, IniPlacementStore::defaultPath(configHome));
    platform.autostart = std::make_unique<XdgAutostartEntries>(
        *platform.files, XdgAutostartEntries::defaultFolder(configHome));
    platform.power = std::make_unique<DbusPowerControl>();
    platform.launcher = std::make_unique<QtProgramLauncher>();
    platform.sound = std::make_unique<CanberraSoundPlayer>();
    platform.workArea = std::make_unique<ScreenWorkArea>();
    platform.restarter = std::make_unique<LinuxSelfRestarter>();
    platform.log = std::make_unique<QtLog>();
    // The conditions' idle time, program watch, network and processor counters and boot clock are
    // filled here too.
    platform.conditions.idle =
        std::make_unique<DesktopIdleTime>(PortalGlobalShortcuts::isWaylandSession());
    platform.conditions.programs = std::make_unique<PidfdProgramWatch>();
    platform.conditions.network = std::make_unique<ProcNetworkCounters>();
    platform.conditions.processor = std::make_unique<ProcProcessorCounters>();
    platform.conditions.clock = std::make_unique<BootClock>();
    return platform;
}

}  // namespace kelvaro
