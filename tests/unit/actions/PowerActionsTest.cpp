/*
 * Tests PowerActions and its helpers. ExitFlags turns a task's RunOption and ShutOption into flags
 * or none, ExitRequestFromFlags turns flags into an action and a force setting, and
 * ExecuteTaskAction reads the task from the settings, asks the fake power control, raises or
 * restores state.exitRequested and tells the user of a refusal. Further tests cover the immediate
 * commands, the run list, the tip-only task and RestartSelf. The system's answer is given by
 * calling a stored callback from power.pending, so each test chooses when and how it comes.
 */
#include <gtest/gtest.h>

#include "ActionFakes.h"
#include "core/actions/ExitFlags.h"
#include "core/actions/PowerActions.h"
#include "core/actions/SelfRestart.h"
#include "core/actions/SoundCue.h"
#include "core/config/RunListLimit.h"
#include "core/config/Scramble.h"

namespace kelvaro {
namespace {

struct FlagCase {
    int runOption;
    int shutOption;
    // Empty when the codes end no session.
    std::optional<int> flags;
    friend void PrintTo(const FlagCase& c, std::ostream* out) {
        *out << "RunOption=" << c.runOption << " ShutOption=" << c.shutOption;
    }
};

class ExitFlagTable : public testing::TestWithParam<FlagCase> {};

TEST_P(ExitFlagTable, DecidesTheFlags) {
    const FlagCase& c = GetParam();
    EXPECT_EQ(ExitFlags(c.runOption, c.shutOption), c.flags);
}

// For RunOption 1 to 4, ShutOption=1 gives 4 more than ShutOption=2, e.g. 12 against 8, and any
// other ShutOption is read as 2.
INSTANTIATE_TEST_SUITE_P(ActionTimesCloseMode, ExitFlagTable,
                         testing::Values(FlagCase{1, 1, 12}, FlagCase{1, 2, 8}, FlagCase{2, 1, 6},
                                         FlagCase{2, 2, 2}, FlagCase{3, 1, 4}, FlagCase{3, 2, 0},
                                         FlagCase{4, 1, 5}, FlagCase{4, 2, 1},
                                         // only 1 forces
                                         FlagCase{1, 0, 8}, FlagCase{3, 7, 0}, FlagCase{2, -1, 2},
                                         // no exit for the other codes
                                         FlagCase{0, 1, {}}, FlagCase{5, 1, {}}, FlagCase{6, 1, {}},
                                         FlagCase{7, 1, {}}, FlagCase{-1, 1, {}},
                                         // sleep and lock end nothing
                                         FlagCase{8, 1, {}}, FlagCase{9, 2, {}},
                                         FlagCase{10, 1, {}}));

TEST(ExitFlags, TranslateIntoARequest) {
    const struct {
        int flags;
        ExitRequest request;
    } cases[] = {
        {12, {ExitAction::PowerOff, true}}, {8, {ExitAction::PowerOff, false}},
        {6, {ExitAction::Reboot, true}},    {2, {ExitAction::Reboot, false}},
        {4, {ExitAction::LogOff, true}},    {0, {ExitAction::LogOff, false}},
        {5, {ExitAction::Halt, true}},      {1, {ExitAction::Halt, false}},
    };
    // Each pair differs by 4, and only the larger one forces: 12 and 8 both power off, only 12
    // forcibly.
    for (const auto& c : cases) EXPECT_EQ(ExitRequestFromFlags(c.flags), c.request) << c.flags;
}

class PowerActionsTest : public testing::Test, protected ActionServiceFakes {
protected:
    // ShowTip=0 and PlaySound=0 keep the notice and the sound out, so only the action's own
    // effects are seen.
    void setTask(const std::string& keys) {
        fixture.files.setFile(kConfigPath,
                              "[System]\r\nShowTip=0\r\nPlaySound=0\r\n[Task1]\r\n" + keys);
    }

    FakePowerControl power;
    PowerActions actions{fixture.config, state, power, launcher, messages, notice};
};

struct ActionCase {
    std::string keys;
    std::vector<ExitRequest> requests;
    friend void PrintTo(const ActionCase& c, std::ostream* out) { *out << c.keys; }
};

class ExecuteTaskActionTable : public PowerActionsTest,
                               public testing::WithParamInterface<ActionCase> {};

TEST_P(ExecuteTaskActionTable, AsksTheSystemOnlyForExitActions) {
    setTask(GetParam().keys);
    actions.ExecuteTaskAction(TaskId::Task1);
    EXPECT_EQ(power.requests, GetParam().requests);
    // An exit action raises the flag to 1 at once, before any answer; the other codes leave it at
    // 0.
    EXPECT_EQ(state.exitRequested, GetParam().requests.empty() ? 0 : 1);
    EXPECT_TRUE(launcher.started.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ExecuteTaskActionTable,
    testing::Values(ActionCase{"", {{ExitAction::PowerOff, true}}},  // both defaults 1
                    ActionCase{"RunOption=3\r\nShutOption=2\r\n", {{ExitAction::LogOff, false}}},
                    ActionCase{"RunOption=4\r\nShutOption=0\r\n", {{ExitAction::Halt, false}}},
                    ActionCase{"RunOption=2\r\n", {{ExitAction::Reboot, true}}},
                    ActionCase{"RunOption=5\r\n", {}}, ActionCase{"RunOption=6\r\n", {}},
                    ActionCase{"RunOption=7\r\n", {}}, ActionCase{"RunOption=0\r\n", {}},
                    // A damaged action is none: never the power-off of the missing key.
                    ActionCase{"RunOption=abc\r\n", {}}, ActionCase{"RunOption=6x\r\n", {}},
                    ActionCase{"RunOption=\r\n", {}}));

TEST_F(PowerActionsTest, PrivilegeStepOnlyOnTheNtFamilyForEveryCode) {
    const struct {
        const char* family;
        int enabledPerCall;
    } families[] = {{"Windows NT/2000/XP", 1}, {"Windows 95/98/98se/ME", 0}, {"", 0}};
    for (const auto& f : families) {
        power.family = f.family;
        // Reset per family so each count covers that family's five calls alone.
        power.privilegeEnabled = 0;
        // Codes 5, 6 and 7 ask for no exit, yet each still counts towards the 5: four task calls
        // plus powerOffNow, one privilege step per call on the NT family.
        for (int code : {1, 5, 6, 7}) {
            setTask("RunOption=" + std::to_string(code) + "\r\n");
            actions.ExecuteTaskAction(TaskId::Task1);
        }
        actions.powerOffNow();
        EXPECT_EQ(power.privilegeEnabled, 5 * f.enabledPerCall) << f.family;
    }
}

TEST_F(PowerActionsTest, RefusedRequestRestoresTheExitFlagAndTellsTheUser) {
    // A start of 1 shows the refusal restores the prior value exactly, not simply 0.
    for (int before : {0, 1}) {
        setTask("RunOption=1\r\n");
        state.exitRequested = before;
        actions.ExecuteTaskAction(TaskId::Task1);
        ASSERT_EQ(state.exitRequested, 1);
        // The reason given by the system goes between the parentheses of the message.
        power.pending.back()("没有得到系统的授权");
        EXPECT_EQ(state.exitRequested, before);
    }
    ASSERT_EQ(messageView.shown.size(), 2u);
    EXPECT_EQ(messageView.shown[0],
              "系统没有执行“关机”的请求（没有得到系统的授权），程序将继续运行。");
    // lastLook holds the look of the most recent box, the second refusal's.
    EXPECT_EQ(messageView.lastLook.icon, MessageIcon::Warning);
}

TEST_F(PowerActionsTest, AcceptedRequestKeepsTheExitFlagSilently) {
    setTask("RunOption=2\r\n");
    actions.ExecuteTaskAction(TaskId::Task1);
    power.pending.back()("");
    EXPECT_EQ(state.exitRequested, 1);
    EXPECT_TRUE(messageView.shown.empty());
}

TEST_F(PowerActionsTest, SleepAndLockKeepTheSessionAndTellARefusal) {
    const struct {
        int runOption;
        ExitAction action;
        const char* word;
    } cases[] = {{8, ExitAction::Suspend, "睡眠"},
                 {9, ExitAction::Hibernate, "休眠"},
                 {10, ExitAction::Lock, "锁定"}};
    for (const auto& c : cases) {
        for (int before : {0, 1}) {
            power.requests.clear();
            messageView.shown.clear();
            state.exitRequested = before;
            setTask("RunOption=" + std::to_string(c.runOption) + "\r\nShutOption=2\r\n");
            actions.ExecuteTaskAction(TaskId::Task1);
            ASSERT_EQ(power.requests.size(), 1u);
            EXPECT_EQ(power.requests[0].action, c.action);
            // After waking the window still hides on close as before.
            EXPECT_EQ(state.exitRequested, before);
            power.pending.back()("没有得到系统的授权");
            EXPECT_EQ(state.exitRequested, before);
            ASSERT_EQ(messageView.shown.size(), 1u);
            EXPECT_EQ(messageView.shown[0], std::string("系统没有执行“") + c.word +
                                                "”的请求（没有得到系统的授权），程序将继续运行。");
        }
    }
    EXPECT_TRUE(launcher.started.empty());
}

TEST_F(PowerActionsTest, ImmediateCommandsForceWithoutReadingSettings) {
    setTask("RunOption=1\r\nShutOption=2\r\n");  // the task waits: no effect here
    // The unchanged read count shows the immediate commands never open the settings; each forces
    // although the file says ShutOption=2.
    const int readsBefore = fixture.files.reads;
    actions.powerOffNow();
    actions.restartNow();
    actions.logOffNow();
    EXPECT_EQ(fixture.files.reads, readsBefore);
    EXPECT_EQ(power.requests, (std::vector<ExitRequest>{{ExitAction::PowerOff, true},
                                                        {ExitAction::Reboot, true},
                                                        {ExitAction::LogOff, true}}));
    // Immediate commands never raise the flag, and a refusal of the restart still tells the user
    // once.
    EXPECT_EQ(state.exitRequested, 0);
    power.pending[1]("系统没有应答");
    EXPECT_EQ(messageView.shown.size(), 1u);
    EXPECT_EQ(state.exitRequested, 0);
}

TEST_F(PowerActionsTest, RunListStartsEveryEntryInOrderAndNeverExits) {
    // The path keeps its space and semicolon and is passed whole; the same entry listed twice
    // starts twice.
    const std::string a = ScrambleText("/opt/a b/run;me"), b = ScrambleText("/gone/file");
    // A damaged count is capped at kRunListLimit: the first entry starts, the rest start as empty
    // paths.
    std::vector<std::string> hugeList(kRunListLimit);
    hugeList[0] = "/opt/a b/run;me";
    const struct {
        std::string keys;
        std::vector<std::string> started;
    } cases[] = {
        {"FileCount=3\r\nFilePath1=" + a + "\r\nFilePath2=" + b + "\r\nFilePath3=" + a + "\r\n",
         {"/opt/a b/run;me", "/gone/file", "/opt/a b/run;me"}},
        {"FileCount=2\r\nFilePath1=" + a + "\r\n", {"/opt/a b/run;me", ""}},  // key absent
        {"FilePath1=" + a + "\r\n", {}},                                      // count absent
        {"FileCount=0\r\nFilePath1=" + a + "\r\n", {}},
        {"FileCount=-3\r\nFilePath1=" + a + "\r\n", {}},
        {"FileCount=2147483647\r\nFilePath1=" + a + "\r\n", hugeList},  // damaged count
    };
    for (const auto& c : cases) {
        launcher.started.clear();
        setTask("RunOption=5\r\n" + c.keys);
        actions.ExecuteTaskAction(TaskId::Task1);
        EXPECT_EQ(launcher.started, c.started) << c.keys;
    }
    // No run-list case asks for an exit or raises the flag.
    EXPECT_TRUE(power.requests.empty());
    EXPECT_EQ(state.exitRequested, 0);
}

TEST_F(PowerActionsTest, TipOnlyShowsTheNoticeAtTheFiringMoment) {
    fixture.files.setFile(kConfigPath,
                          "[System]\r\nShowTip=1\r\nPlaySound=1\r\nSoundOption=3\r\n"
                          "[Task2]\r\nRunOption=6\r\nTaskMode=3\r\nTimeBeforeTip=2\r\n");
    // RunOption=6 only shows Task2's notice when the task fires; SoundOption=3 keeps it silent and
    // no power request follows.
    actions.ExecuteTaskAction(TaskId::Task2);
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.shown[0].title, "任务二  [延时定时提示]");
    EXPECT_EQ(popups.shown[0].task, "Task2");
    EXPECT_TRUE(power.requests.empty());
}

// Records each program and argument list it is asked to restart, and answers with works.
class FakeRestarter : public SelfRestarter {
public:
    bool works = true;
    std::vector<std::string> programs;
    std::vector<std::vector<std::string>> arguments;
    bool restartAfterExit(const std::string& program,
                          const std::vector<std::string>& given) override {
        programs.push_back(program);
        arguments.push_back(given);
        return works;
    }
};

TEST(SelfRestart, TellsTheUserOnlyWhenNoHelperCouldBeLeft) {
    for (bool works : {true, false}) {
        FakeRestarter restarter;
        restarter.works = works;
        FakeMessageView view;
        MessageDialog messages(view);
        // Set beforehand, so the Warning check below shows RestartSelf picks its own icon.
        messages.look.icon = MessageIcon::Stop;  // left by the missing-file box
        ProgramState state;
        state.executablePath = kExecutable;
        RestartSelf(restarter, state, messages);
        EXPECT_EQ(restarter.programs, std::vector<std::string>{kExecutable});
        // Only a failed restart shows a box.
        EXPECT_EQ(view.shown.size(), works ? 0u : 1u);
        if (!works) {
            EXPECT_EQ(view.lastLook.icon, MessageIcon::Warning);
        }
    }
}

// The new copy is started as this one was: a rehearsal stays one, a start with the session
// stays hidden, and whatever else was given comes along unchanged.
TEST(SelfRestart, TheNewCopyGetsTheArgumentsThisOneWasStartedWith) {
    // The last case keeps a differently cased flag, a space and an empty string, all passed on
    // unchanged.
    const std::vector<std::vector<std::string>> cases = {
        {}, {"--rehearse"}, {"/autorun"}, {"--rehearse", "/autorun"},
        {"/AutoRun", "-platform", "xcb", "a b", ""}};
    for (const auto& given : cases) {
        FakeRestarter restarter;
        FakeMessageView view;
        MessageDialog messages(view);
        ProgramState state;
        state.executablePath = kExecutable;
        state.startArguments = given;
        RestartSelf(restarter, state, messages);
        ASSERT_EQ(restarter.arguments.size(), 1u);
        EXPECT_EQ(restarter.arguments[0], given);
    }
}

}  // namespace
}  // namespace kelvaro
