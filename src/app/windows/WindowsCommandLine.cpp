/*
 * Handles a start with options on Windows. RunCommandLine talks to the running copy over its named
 * pipe, or falls back on the status read from the settings file, and the resulting text goes to
 * standard output and standard error.
 */
#include "app/windows/WindowsCommandLine.h"

#include "app/windows/WindowsConfigPath.h"
#include "app/windows/WindowsPlatform.h"
#include "core/app/CommandLineClient.h"
#include "core/app/RemoteCommands.h"
#include "core/config/ConfigFile.h"
#include "platform/windows/CommandPipe.h"
#include "platform/windows/WindowsClock.h"
#include "platform/windows/WindowsConsole.h"
#include "platform/windows/WindowsFolders.h"
#include "ui/win32/MainWindow.h"

namespace kelvaro {

namespace {

// What the settings file says, the one a start from here would use.
ProgramStatus storedStatus() {
    const std::unique_ptr<FileSystem> files = makeWindowsFileSystem();
    const ConfigFile config(*files,
                            windowsConfigPath(executableFolder(), *files, roamingAppDataFolder()));
    const WindowsClock clock;
    return StoredStatus(config, clock);
}

}  // namespace

int runWindowsCommandLine(const CommandLine& line) {
    // The name comes from the main window class, as does the name main.cpp gives the
    // CommandPipeServer, so both ends meet.
    CommandPipeClient copy(commandPipeName(win32::kMainWindowClass));
    // storedStatus is passed uncalled, which leaves to RunCommandLine whether the settings file is
    // read at all.
    const CommandLineOutput output = RunCommandLine(line, copy, storedStatus);
    WindowsConsole console;
    console.write(STD_OUTPUT_HANDLE, output.out);
    console.write(STD_ERROR_HANDLE, output.error);
    return output.exitCode;
}

}  // namespace kelvaro
