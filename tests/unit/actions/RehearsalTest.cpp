/*
 * Checks the rehearsal mode of the power actions. A RehearsalPowerControl wraps a fake system
 * control and reports each power request as a notice instead of passing it on. Each test writes a
 * task section into the settings file and runs an action. It then compares the recorded notices
 * with what reached the fake system, the message view, the launcher and the popups.
 */
#include <gtest/gtest.h>

#include "ActionFakes.h"
#include "core/actions/PowerActions.h"
#include "core/actions/RehearsalPowerControl.h"
#include "core/actions/SoundCue.h"
#include "core/config/Scramble.h"

namespace kelvaro {
namespace {

class RehearsalTest : public testing::Test, protected ActionServiceFakes {
protected:
    // Replaces the whole settings file with a fixed System section (tips on, sound off) followed
    // by Task1 holding the given CRLF-separated keys.
    void setTask(const std::string& keys) {
        fixture.files.setFile(kConfigPath,
                              "[System]\r\nShowTip=1\r\nPlaySound=0\r\n[Task1]\r\n" + keys);
    }

    std::vector<std::string> notices;
    // power owns this object through the unique_ptr below; the raw pointer is kept only to read
    // its requests afterwards.
    FakePowerControl* system = new FakePowerControl;
    RehearsalPowerControl power{std::unique_ptr<PowerControl>(system),
                                [this](const std::string& text) { notices.push_back(text); }};
    PowerActions actions{fixture.config, state, power, launcher, messages, notice};
};

TEST_F(RehearsalTest, TaskActionsOnlySayWhatWouldHappen) {
    // RunOption 4 produces the same power-off word as RunOption 1.
    const struct {
        int runOption;
        const char* word;
    } cases[] = {{1, "关机"}, {2, "重启"}, {3, "注销"}, {4, "关机"}};
    for (const auto& c : cases) {
        // Each option runs once with exitRequested at 0 and once at 1, so the check below proves
        // the action leaves it as it was.
        for (int before : {0, 1}) {
            notices.clear();
            state.exitRequested = before;
            setTask("RunOption=" + std::to_string(c.runOption) + "\r\nShutOption=2\r\n");
            actions.ExecuteTaskAction(TaskId::Task1);
            EXPECT_EQ(notices, std::vector<std::string>{std::string("演习：此时将执行“") +
                                                        c.word + "”"});
            // The session goes on: a later close of the window must hide it, not quit.
            EXPECT_EQ(state.exitRequested, before);
        }
    }
    // Across all eight runs the fake system control received no request.
    EXPECT_TRUE(system->requests.empty());
    EXPECT_TRUE(messageView.shown.empty());
}

TEST_F(RehearsalTest, MenuCommandsOnlySayWhatWouldHappen) {
    actions.powerOffNow();
    actions.restartNow();
    actions.logOffNow();
    EXPECT_EQ(notices, (std::vector<std::string>{"演习：此时将执行“关机”", "演习：此时将执行“重启”",
                                                 "演习：此时将执行“注销”"}));
    EXPECT_TRUE(system->requests.empty());
}

TEST_F(RehearsalTest, RunListAndTipRunAsUsual) {
    // The path is stored in the form ScrambleText produces, and the launcher receives the plain
    // path.
    setTask("RunOption=5\r\nFileCount=1\r\nFilePath1=" + ScrambleText("/usr/bin/true") + "\r\n");
    actions.ExecuteTaskAction(TaskId::Task1);
    EXPECT_EQ(launcher.started, std::vector<std::string>{"/usr/bin/true"});
    setTask("RunOption=6\r\n");
    actions.ExecuteTaskAction(TaskId::Task1);
    EXPECT_EQ(popups.shown.size(), 1u);
    // Running a list and showing a tip add no rehearsal notice.
    EXPECT_TRUE(notices.empty());
}

}  // namespace
}  // namespace kelvaro
