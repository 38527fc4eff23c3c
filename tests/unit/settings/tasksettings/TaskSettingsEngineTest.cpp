// The dialog's Apply against the real task engine: the task ends stopped with its new
// settings shown, and starts and fires by them.
#include <gtest/gtest.h>

#include "core/engine/EngineTaskControl.h"
#include "core/engine/TaskEngine.h"
#include "core/settings/TaskSettings.h"
#include "core/time/TimeText.h"
#include "fakes/FakeClock.h"
#include "fakes/MemoryFileSystem.h"
#include "fakes/RecordingMainView.h"
#include "fakes/RecordingTaskActions.h"
#include "unit/settings/tasksettings/FakeTaskSettingsView.h"

namespace kelvaro {
namespace {

// A real TaskEngine and ConfigFile run over an in-memory file system. The dialog reaches the
// engine only through EngineTaskControl, so Apply's stop goes through the same path as the main
// window's buttons.
class TaskControlTest : public ::testing::Test {
protected:
    TaskControlTest() {
        clock.set(2026, 12, 13, 9, 30, 0, 250);
        // The stored task is daily at 08:00:00, already past the fixture's 09:30 clock, so any
        // firing below comes from the new settings.
        files.setFile("/cfg/ShutDown.Dat", "[Task1]\nTaskMode=1\nTaskMode1Time=08:00:00\n");
    }

    MemoryFileSystem files;
    ConfigFile config{files, "/cfg/ShutDown.Dat"};
    FakeClock clock;
    RecordingMainView mainView;
    MessageDialog messageBox{mainView};
    RecordingTaskActions actions{clock};
    TaskEngine engine{config, clock, clock, mainView, messageBox, actions, actions};
    EngineTaskControl engineForDialog{engine};
    ProgramState state;
    FakeTaskSettingsView view;
    RecordingMessageView messages;
    TaskSettings settings{config, clock, state, engineForDialog, view, messages};
};

TEST_F(TaskControlTest, ApplyLeavesTheTaskStoppedWithItsNewSettingsThenItFiresByThem) {
    // The first pass leaves the task stopped, and the second starts it first. Both passes must end
    // in the same stopped state showing the new time.
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "running" : "stopped");
        if (running) engine.startButtonClick(TaskId::Task1);
        ASSERT_EQ(engine.isRunning(TaskId::Task1), running);

        settings.openForTask(1);
        settings.windowShown();
        // The new daily time is 50 seconds past the clock's 09:30:00.250 start.
        view.daily = *parseTime("09:31:00");
        settings.apply();

        EXPECT_FALSE(engine.isRunning(TaskId::Task1));
        // The stopped state is written to the file as RunState 0, not only held in the engine.
        EXPECT_EQ(config.readInteger("Task1", "RunState", -1), 0);
        EXPECT_EQ(mainView.rows[1].statusLine, " 状态：未启动，每天的 09时31分00秒 关机");
        EXPECT_EQ(mainView.rows[1].statusColor, colors::kRed);
        EXPECT_TRUE(mainView.rows[1].startEnabled);
        EXPECT_FALSE(mainView.rows[1].stopEnabled);
    }

    engine.startButtonClick(TaskId::Task1);
    EXPECT_EQ(mainView.rows[1].statusLine, " 状态：已启动，每天的 09时31分00秒 关机");
    // Seventy one-second ticks run from 09:30:00.250 to 09:31:10.250, crossing 09:31:00 once, so
    // the action must fire exactly once.
    for (int second = 0; second < 70; ++second) {
        clock.advanceSeconds(1);
        engine.tick();
    }
    EXPECT_EQ(actions.callsOf("action").size(), 1u);
}

}  // namespace
}  // namespace kelvaro
