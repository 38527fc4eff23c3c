// The task dialog's condition frame: what it loads, what it refuses and what it writes.
#include <gtest/gtest.h>

#include <algorithm>

#include "unit/settings/tasksettings/TaskSettingsFixture.h"

namespace kelvaro {
namespace {

// Each case replaces the whole file, so no condition key from one case is still there in the next.
// The cases pin what a missing key opens as. Minutes missing shows "10". A missing processor
// threshold also shows "10". An unknown kind code falls back to the no-input kind, whose threshold
// box shows "0".
TEST_F(TaskSettingsTest, TheConditionFrameShowsTheStoredCondition) {
    // minutes, program and threshold are the exact text each box must hold, so "" means an empty
    // box rather than an absent value.
    const struct {
        const char* name;
        std::string stored;
        ConditionKind kind;
        const char* minutes;
        const char* program;
        const char* threshold;
    } cases[] = {
        {"a program", "TaskMode5Kind=2\nTaskMode5Minutes=0\nTaskMode5Program=setup.exe\n",
         ConditionKind::ProgramEnded, "0", "setup.exe", "0"},
        {"network with its threshold", "TaskMode5Kind=3\nTaskMode5Minutes=15\nTaskMode5Threshold=64\n",
         ConditionKind::NetworkQuiet, "15", "", "64"},
        {"processor, no threshold stored", "TaskMode5Kind=4\n", ConditionKind::ProcessorQuiet,
         "10", "", "10"},
        {"an unknown kind shows the first", "TaskMode5Kind=7\n", ConditionKind::NoInput, "10", "",
         "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // TaskMode=5 is stored ahead of the case's keys, so the dialog opens on the condition mode
        // and its frame.
        store("[Task1]\nTaskMode=5\n" + c.stored);
        open();
        EXPECT_EQ(view.mode, 5);
        EXPECT_EQ(view.frame, 5);
        EXPECT_EQ(view.conditionKindValue, c.kind);
        // The fields on show are tracked by kind, so this checks that the kind's own fields were
        // switched in on opening and not only the radio value.
        EXPECT_EQ(view.conditionFieldsShown, c.kind);
        EXPECT_EQ(view.conditionMinutes, c.minutes);
        EXPECT_EQ(view.conditionProgramName, c.program);
        EXPECT_EQ(view.conditionThreshold, c.threshold);
    }
}

// The file stores the network kind with threshold 64, and the kind is then switched three times.
// Processor shows "10", and going back to network shows "64" again although the box last held
// "10". Each kind's box therefore starts from that kind's own value, not from the text the
// previous kind left.
TEST_F(TaskSettingsTest, AnotherConditionStartsFromItsOwnThreshold) {
    store("[Task1]\nTaskMode=5\nTaskMode5Kind=3\nTaskMode5Threshold=64\n");
    open();
    const struct {
        ConditionKind kind;
        const char* threshold;
    } steps[] = {{ConditionKind::ProcessorQuiet, "10"},
                 {ConditionKind::NetworkQuiet, "64"},
                 {ConditionKind::ProgramEnded, "0"}};
    for (const auto& step : steps) {
        // Apply is turned off before each step, so the check below proves that choosing a kind is
        // what turns it back on.
        view.applyEnabled = false;
        view.conditionKindValue = step.kind;
        // The handler reads the kind from the view, so the radio value has to be set before it is
        // called.
        settings.conditionKindChosen();
        EXPECT_EQ(view.conditionFieldsShown, step.kind);
        EXPECT_EQ(view.conditionThreshold, step.threshold);
        EXPECT_TRUE(view.applyEnabled);
    }
}

// The program's name only for a program's end, the threshold only for the quiet kinds; the
// minutes as a number.
TEST_F(TaskSettingsTest, ApplyWritesTheConditionAndStopsTheTask) {
    // program and threshold are the expected stored values, where "<absent>" is the fallback the
    // fixture's value() returns when the key was not written.
    const struct {
        const char* name;
        ConditionKind kind;
        const char* kindCode;
        const char* program;
        const char* threshold;
    } cases[] = {
        {"no input", ConditionKind::NoInput, "1", "<absent>", "<absent>"},
        {"a program", ConditionKind::ProgramEnded, "2", "ffmpeg", "<absent>"},
        {"network", ConditionKind::NetworkQuiet, "3", "<absent>", "35"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store("[Task1]\n");
        open();
        view.mode = 5;
        view.conditionKindValue = c.kind;
        // Every case fills all three boxes, so a key missing from the file shows that Apply
        // dropped it for this kind. "020" must come back as "20", proving the minutes are stored
        // as a number and not as typed.
        view.conditionMinutes = "020";
        view.conditionProgramName = "ffmpeg";
        view.conditionThreshold = "35";
        // The log is cleared after opening, so only what Apply itself did is counted below.
        files.log.clear();
        settings.apply();
        EXPECT_EQ(value("TaskMode"), "5");
        EXPECT_EQ(value("TaskMode5Kind"), c.kindCode);
        EXPECT_EQ(value("TaskMode5Minutes"), "20");
        EXPECT_EQ(value("TaskMode5Program"), c.program);
        EXPECT_EQ(value("TaskMode5Threshold"), c.threshold);
        // The engine fake records into the same log as the file writes, and Apply must stop the
        // task exactly once.
        EXPECT_EQ(std::count(files.log.begin(), files.log.end(), "stop Task1"), 1);
    }
}

// The cases pin the rules confirm() enforces. Minutes must lie in 1 to 999, except that waiting
// for a program's end also allows 0. That kind needs a program name. The network threshold must be
// above 0, and the processor threshold at most 100.
TEST_F(TaskSettingsTest, AConditionThatCannotHoldIsRefused) {
    const struct {
        const char* name;
        ConditionKind kind;
        const char* minutes;
        const char* program;
        const char* threshold;
        const char* message;  // empty: accepted
    } cases[] = {
        {"no input for 0 minutes", ConditionKind::NoInput, "0", "", "", "条件持续的时间必须在 1 到 999 分钟之间！"},
        {"1000 minutes", ConditionKind::NetworkQuiet, "1000", "", "20", "条件持续的时间必须在 1 到 999 分钟之间！"},
        {"999 minutes", ConditionKind::NetworkQuiet, "999", "", "20", ""},
        {"no minutes", ConditionKind::NoInput, "", "", "", "条件持续的时间必须在 1 到 999 分钟之间！"},
        {"right at a program's end", ConditionKind::ProgramEnded, "0", "ffmpeg", "", ""},
        {"a program without a name", ConditionKind::ProgramEnded, "0", "", "", "请输入要等待结束的程序名称！"},
        {"network below 0", ConditionKind::NetworkQuiet, "5", "", "0", "网络流量的界限必须大于 0 KB/s！"},
        {"processor at 100%", ConditionKind::ProcessorQuiet, "5", "", "100", ""},
        {"processor above 100%", ConditionKind::ProcessorQuiet, "5", "", "101", "处理器使用率的界限必须在 1% 到 100% 之间！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // TaskSetMode=3 opens the dialog on page 3, so finding page 1 after a refusal proves
        // confirm() moved to the page holding the bad field.
        store("[Task1]\nTaskSetMode=3\n");
        open();
        messages.shown.clear();
        view.mode = 5;
        view.conditionKindValue = c.kind;
        view.conditionMinutes = c.minutes;
        view.conditionProgramName = c.program;
        view.conditionThreshold = c.threshold;
        files.log.clear();
        settings.confirm();
        // The message's first character decides the branch, because an empty message marks an
        // accepted case.
        if (*c.message) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, c.message);
            EXPECT_EQ(view.page, 1);
            // An empty log means a refusal neither wrote the file nor stopped the task.
            EXPECT_TRUE(files.log.empty());
        } else {
            EXPECT_TRUE(messages.shown.empty());
            // An accepted condition reaches the file with its mode.
            EXPECT_EQ(value("TaskMode"), "5");
        }
    }
}

}  // namespace
}  // namespace kelvaro
