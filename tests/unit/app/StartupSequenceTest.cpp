/*
 * Runs the start-up sequence against a recording StartupSteps, a real MainWindowLogic and an
 * in-memory settings file. The tests check which steps ran, in what order, and whether the window
 * ends up shown. On request, each step records its label, throws, or asks to quit, so a test can
 * stop the sequence at any point. RunStartupSequence's result says whether the window is shown,
 * and errors are collected through the callback instead of boxes.
 */
#include "core/shared/ShortCut.h"
#include "core/app/StartupSequence.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "fakes/MemoryFileSystem.h"
#include "fakes/RecordingMainView.h"
#include "unit/app/AppFakes.h"

namespace kelvaro {
namespace {

class RecordingSteps : public StartupSteps {
public:
    std::vector<std::string> done;
    std::string failAt;  // the step that throws
    std::string quitAt;  // the step whose box sees a quit
    ProgramState* state = nullptr;

    void ApplyCosmetics() override { record("4"); }
    void RestorePlacement() override { record("5"); }
    void SetFixedBorder() override { record("6"); }
    void EnableTaskTimer() override { record("9"); }
    void RestoreTaskState(TaskId task) override { record("11 " + taskSection(task)); }
    void SelectTaskSwitch(int task) override { record("12 task " + std::to_string(task)); }
    void CheckAutoRunBox() override { record("14"); }
    void ClearNoticeSlots() override { record("15"); }
    void ArmAutoRunQuestion() override { record("17"); }

private:
    // A failing step throws before it is recorded, so done holds only the steps that finished; a
    // quitting step is recorded, and it needs state to be set first.
    void record(const std::string& step) {
        if (step == failAt) throw std::runtime_error("无法识别的日期时间");
        if (step == quitAt) state->quitting = true;
        done.push_back(step);
    }
};

class StartupSequenceTest : public ::testing::Test {
protected:
    // A new context is built on every call, so one fixture can run the sequence several times.
    bool run(std::vector<std::string> arguments = {}) {
        StartupContext context{
            state, config, logic, steps, std::move(arguments), [this](const std::string& text) {
                errors.push_back(text);
            }};
        return RunStartupSequence(context);
    }

    MemoryFileSystem files;
    ConfigFile config{files, "/app/ShutDown.Dat"};
    ProgramState state;
    RecordingMainView view;
    FakeShell shell;
    FakeHotKeys hotKeys;
    MainWindowLogic logic{state, config, view, shell, hotKeys};
    RecordingSteps steps;
    std::vector<std::string> errors;
};

// The labels in the order the sequence must call them, with both tasks restored before the switch
// step.
const std::vector<std::string> kAllSteps = {"4",        "5",         "6",  "9",  "11 Task1",
                                            "11 Task2", "12 task 1", "14", "15", "17"};

TEST_F(StartupSequenceTest, RunsEveryStepInOrderOnAMissingFile) {
    EXPECT_TRUE(run());
    EXPECT_EQ(steps.done, kAllSteps);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(config.readString("System", "DataFileCreate", ""), "Success!");
    EXPECT_EQ(files.cleanedUp, std::vector<std::string>{"/app/ShutDown.Dat"});
    EXPECT_EQ(state.versionText, "200706199586");
    EXPECT_EQ(state.hotKeyId, 9527);
    EXPECT_EQ(hotKeys.registered.at(9527), std::make_pair(MOD_ALT, VK_F1));
    EXPECT_EQ(state.exitRequested, 0);
}

// A box of a restored task is open when the quit comes: the rest of the start-up does not
// run and the window is not shown, even if the start was not hidden.
TEST_F(StartupSequenceTest, AQuitDuringAStepEndsTheStartUp) {
    steps.state = &state;
    steps.quitAt = "11 Task1";
    EXPECT_FALSE(run());
    // The quit is acted on only once both tasks are restored, so 11 Task2 still runs and nothing
    // after it does.
    EXPECT_EQ(steps.done, (std::vector<std::string>{"4", "5", "6", "9", "11 Task1", "11 Task2"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(StartupSequenceTest, OnlyTheFirstArgumentStartsHidden) {
    struct Case {
        std::vector<std::string> arguments;
        bool hidden;
    };
    // Only the first argument counts, compared without regard to case but otherwise exactly; a
    // hidden start shows no window and sets exitRequested to 1.
    const Case cases[] = {{{"/AUTORUN"}, true},      {{"/autorun"}, true},
                          {{"/AutoRun", "x"}, true}, {{"x", "/autorun"}, false},
                          {{"/autorun2"}, false},    {{}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "" : c.arguments.front());
        // state and shell are reset between cases because each run changes them.
        state.exitRequested = 0;
        shell = FakeShell{};
        EXPECT_EQ(run(c.arguments), !c.hidden);
        EXPECT_EQ(shell.windowVisible, !c.hidden);
        EXPECT_EQ(state.exitRequested, c.hidden ? 1 : 0);
    }
}

TEST_F(StartupSequenceTest, AFailingStepReportsAndSkipsTheRestButTheWindowOpens) {
    struct Case {
        std::string failAt;
        std::size_t stepsDone;
        bool shown;  // "/autorun" hides at step 16 only
    };
    // Failing at 11 Task1 leaves the four steps before it done, and failing at 5 leaves one; at
    // 17, hiding step 16 has already run, so the window stays hidden.
    for (const Case& c : {Case{"11 Task1", 4, true}, Case{"5", 1, true}, Case{"17", 9, false}}) {
        SCOPED_TRACE(c.failAt);
        // A new RecordingSteps for each case, since done would keep growing otherwise.
        steps = RecordingSteps{};
        steps.failAt = c.failAt;
        errors.clear();
        EXPECT_EQ(run({"/autorun"}), c.shown);
        EXPECT_EQ(steps.done,
                  std::vector<std::string>(kAllSteps.begin(), kAllSteps.begin() + c.stepsDone));
        EXPECT_EQ(errors, std::vector<std::string>{"无法识别的日期时间"});
    }
}

TEST_F(StartupSequenceTest, AFailedFirstWriteNamesTheFileAndStopsTheStartUp) {
    // The folder cannot be written, so the first write fails: no step runs, the error names the
    // path and no hot key is registered, yet the window is still shown.
    files.readOnlyFolders.insert("/app");
    EXPECT_TRUE(run());
    EXPECT_TRUE(steps.done.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/app/ShutDown.Dat"), std::string::npos) << errors[0];
    EXPECT_EQ(state.hotKeyId, 0);
}

TEST_F(StartupSequenceTest, StoredSwitchAndBoxesAreRestored) {
    files.setFile("/app/ShutDown.Dat", "[System]\nTaskRadioShow=2\nShowTip=0\n");
    run();
    // Index 6 is the switch step in kAllSteps; TaskRadioShow=2 selects task 2.
    EXPECT_EQ(steps.done[6], "12 task 2");
    EXPECT_TRUE(shell.boxes[OptionBox::TipsCheckBox]);
    EXPECT_FALSE(shell.boxes[OptionBox::SoundCheckBox]);
}

}  // namespace
}  // namespace kelvaro
