#pragma once
// The one place that carries out what the main window, its menus, the tray and the command
// line ask for. A failure is told in the program's message box and logged, and the program
// goes on; after each tick the tray's tooltip follows the panel, and after each command the
// task timer is armed for the next wake-up.
#include <functional>
#include <string>

#include "core/actions/PowerActions.h"
#include "core/app/Command.h"
#include "core/app/MainWindowLogic.h"
#include "core/app/MainWindowShell.h"
#include "core/app/TrayToolTip.h"
#include "core/app/WakeUpPlanner.h"
#include "core/engine/TaskEngine.h"
#include "core/settings/AutoRun.h"
#include "platform/Log.h"

namespace kelvaro {

// What a front end's main window and the command line send: each control runs a command,
// and the close path asks before it closes.
class CommandSink {
public:
    virtual ~CommandSink() = default;
    virtual void run(Command command) = 0;
    // After the caller has returned to the event loop: the command line's answer goes out
    // before a quit it asked for.
    virtual void runSoon(Command command) = 0;
    // The first half of a quit asked from outside the window: the tasks stop and what can be
    // saved is saved now; why a save failed, or empty. Command::Quit ends the program after.
    virtual std::string beginQuit() = 0;
    // Whether a close request may end the program; otherwise the window hides.
    virtual bool mayClose() = 0;
    // The window is closing for good: what is to be kept is saved.
    virtual void closing() = 0;
};

// The windows only a front end can open.
class SecondaryWindows {
public:
    virtual ~SecondaryWindows() = default;
    virtual void openTaskSettings(TaskId task) = 0;
    virtual void openAdvancedSettings() = 0;
    virtual void openAbout() = 0;
};

class CommandDispatcher : public CommandSink {
public:
    struct Parts {
        MainWindowLogic& window;
        TaskEngine& engine;
        PowerActions& power;
        AutoRun& autoRun;
        SecondaryWindows& windows;
        MainWindowShell& shell;
        MessageView& messageBox;
        Log& log;
        WakeUpPlanner& wakeUps;
    };
    CommandDispatcher(Parts parts, bool rehearsal) : parts_(parts), trayToolTip_(rehearsal) {}

    void run(Command command) override;
    bool mayClose() override;
    void closing() override;
    void runSoon(Command command) override;
    std::string beginQuit() override { return parts_.window.beginQuit(); }
    // Runs `action` under the same guard as a command.
    void guard(const std::function<void()>& action);

private:
    void carryOut(Command command);
    bool carryOutTaskCommand(Command command);
    void refreshTrayToolTip();

    Parts parts_;
    TrayToolTip trayToolTip_;
};

}  // namespace kelvaro
