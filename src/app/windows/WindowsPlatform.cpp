/*
 * Builds the Platform bundle for a Windows session by filling each service slot with its Windows
 * implementation, including the condition sources under platform.conditions. The command-line
 * status reader uses the same file system factory, so both decode settings text the same way.
 */
#include "app/windows/WindowsPlatform.h"

#include <windows.h>

#include "core/config/LegacyEncoding.h"
#include "platform/windows/DebuggerLog.h"
#include "platform/windows/RegistryPlacementStore.h"
#include "platform/windows/RunKeyAutostartEntries.h"
#include "platform/windows/WideText.h"
#include "platform/windows/Win32HotKeys.h"
#include "platform/windows/WindowsAwakeClock.h"
#include "platform/windows/WindowsClock.h"
#include "platform/windows/WindowsConditionSources.h"
#include "platform/windows/WindowsFileWatch.h"
#include "platform/windows/WindowsFileSystem.h"
#include "platform/windows/WindowsPowerControl.h"
#include "platform/windows/WindowsProgramWatch.h"
#include "platform/windows/WindowsProgramLauncher.h"
#include "platform/windows/WindowsSelfRestarter.h"
#include "platform/windows/WindowsSoundPlayer.h"
#include "platform/windows/WindowsTimeEvents.h"
#include "platform/windows/WindowsWorkArea.h"

namespace kelvaro {

std::unique_ptr<FileSystem> makeWindowsFileSystem() {
    // The wrapper owns the WindowsFileSystem and converts text in the active ANSI code page
    // (CP_ACP) to UTF-8, so older settings files read as UTF-8.
    return std::make_unique<LegacyEncodedFileSystem>(
        std::make_unique<WindowsFileSystem>(),
        [](std::string_view text) { return codePageToUtf8(text, CP_ACP); });
}

Platform makeWindowsPlatform() {
    Platform platform;
    platform.files = makeWindowsFileSystem();
    platform.clock = std::make_unique<WindowsClock>();
    platform.awakeClock = std::make_unique<WindowsAwakeClock>();
    platform.timeEvents = std::make_unique<WindowsTimeEvents>();
    platform.settingsWatch = std::make_unique<WindowsFileWatch>();
    platform.hotKeys = std::make_unique<Win32HotKeys>();
    platform.placement = std::make_unique<RegistryPlacementStore>();
    platform.autostart = std::make_unique<RunKeyAutostartEntries>();
    platform.power = std::make_unique<WindowsPowerControl>();
    platform.launcher = std::make_unique<WindowsProgramLauncher>();
    platform.sound = std::make_unique<WindowsSoundPlayer>();
    platform.workArea = std::make_unique<WindowsWorkArea>();
    platform.restarter = std::make_unique<WindowsSelfRestarter>();
    platform.log = std::make_unique<DebuggerLog>();
    // The condition sources keep their own clock, TickCountClock, which is separate from the
    // WindowsClock in platform.clock.
    platform.conditions.idle = std::make_unique<WindowsIdleTime>();
    platform.conditions.programs = std::make_unique<WindowsProgramWatch>();
    platform.conditions.network = std::make_unique<WindowsNetworkCounters>();
    platform.conditions.processor = std::make_unique<WindowsProcessorCounters>();
    platform.conditions.clock = std::make_unique<TickCountClock>();
    // Returned by value; main moves it straight into WindowsProgram, whose core takes it over.
    return platform;
}

}  // namespace kelvaro
