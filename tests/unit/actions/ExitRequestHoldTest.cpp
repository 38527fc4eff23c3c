/*
 * Checks how PowerActions restores the exit-requested flag around an exit request. A refusal gives
 * back only the 1 the request itself set, an accepted request gets a check that clears the flag
 * once the program still runs a minute later, and a refused request gets no check. The fixture
 * keeps each check that watchAcceptedRequests schedules and moves a fake clock by hand, so the
 * test decides exactly when a check runs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ActionFakes.h"
#include "core/actions/PowerActions.h"
#include "core/actions/SoundCue.h"
#include "fakes/FakeClock.h"

namespace kelvaro {
namespace {

constexpr int kUntouched = -1;

class ExitRequestHoldTest : public testing::Test, protected ActionServiceFakes {
protected:
    ExitRequestHoldTest() {
        fixture.files.setFile(kConfigPath, "[System]\r\n[Task1]\r\nRunOption=1\r\nShutOption=2\r\n");
        clock.set(2024, 1, 1, 22, 0, 0);
        // Each check PowerActions hands over is stored here to be called whenever the clock has
        // moved.
        actions.watchAcceptedRequests(clock, [this](std::function<void()> check) {
            checks.push_back(std::move(check));
        });
    }

    // The flag as it stands after the request, the window's change and the answer.
    void request(int before, int windowSets) {
        state.exitRequested = before;
        actions.ExecuteTaskAction(TaskId::Task1);
        // Task1 is RunOption=1, an exit action, so the request always raises the flag to 1 before
        // any answer.
        ASSERT_EQ(state.exitRequested, 1);
        if (windowSets != kUntouched) state.exitRequested = windowSets;
    }

    FakeClock clock;
    FakePowerControl power;
    PowerActions actions{fixture.config, state, power, launcher, messages, notice};
    std::vector<std::function<void()>> checks;
};

struct HoldCase {
    const char* name;
    int before;
    int windowSets;  // while the password prompt or the desktop's dialog was open
    int after;
};

// Row three: the flag was already 1, so the request set nothing and the window's 0 stands. Row
// four: the request raised 0 to 1, so the refusal lowers it although the window set 1 again.
const HoldCase kRefusals[] = {
    {"nothing changed it", 0, kUntouched, 0},
    {"already ending, nothing changed it", 1, kUntouched, 1},
    {"the window was shown meanwhile", 1, 0, 0},
    {"the window cleared it, then set it again", 0, 1, 0},
};

TEST_F(ExitRequestHoldTest, ARefusalGivesBackOnlyWhatTheRequestSet) {
    for (const HoldCase& c : kRefusals) {
        SCOPED_TRACE(c.name);
        request(c.before, c.windowSets);
        power.pending.back()("没有得到系统的授权");
        EXPECT_EQ(state.exitRequested, c.after);
    }
}

// The desktop's own end-session dialog was cancelled: nothing says so but the clock.
TEST_F(ExitRequestHoldTest, AnAcceptedRequestIsGivenBackWhenTheProgramStillRunsAMinuteLater) {
    const HoldCase cases[] = {
        {"nothing changed it", 0, kUntouched, 0},
        {"the window was shown meanwhile", 1, 0, 0},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        checks.clear();
        request(c.before, kUntouched);
        // An empty answer counts as accepted, and only that schedules the single check.
        power.pending.back()("");
        ASSERT_EQ(checks.size(), 1u);
        if (c.windowSets != kUntouched) state.exitRequested = c.windowSets;
        const int held = state.exitRequested;
        // Seconds 1 to 59 are too early and must leave the flag as it was; the 60th second is the
        // first at which the check acts.
        for (int second = 1; second < 60; ++second) {
            clock.advanceSeconds(1);
            checks[0]();  // a timer that comes early changes nothing
            ASSERT_EQ(state.exitRequested, held) << second;
        }
        clock.advanceSeconds(1);
        checks[0]();
        EXPECT_EQ(state.exitRequested, c.after);
        state.exitRequested = 1;  // set again later by something else: it stays
        checks[0]();
        EXPECT_EQ(state.exitRequested, 1);
    }
}

TEST_F(ExitRequestHoldTest, ARefusedRequestIsNotWatched) {
    request(0, kUntouched);
    power.pending.back()("没有得到系统的授权");
    // The refusal answer leaves nothing scheduled.
    EXPECT_TRUE(checks.empty());
}

}  // namespace
}  // namespace kelvaro
