// The hidden program sleeps until something can change, and does everything in the same
// second as the program that ticks every second: a twin of both runs second by second.
#include <vector>

#include "HiddenTwin.h"

namespace kelvaro {
namespace {

using Call = RecordingTaskActions::Call;
using test::HiddenTwin;

// One action applied to both programs of the twin once the run reaches its wall-clock time; `play`
// handles each kind with its own clock or file change followed by the matching notification.
struct Step {
    enum class Kind { SetClock, Sleep, WriteFile, RemoveFile } kind;
    // Parsed by `runUntil` as a date and time, so steps must come in order and lie after the
    // scenario's start.
    const char* at;        // the wall clock when it happens
    // Positive sets the wall clock forward and negative sets it back; for a sleep it is the
    // seconds that pass before the resume is reported.
    int seconds = 0;       // the clock set by, or the length of the sleep
    // Only a WriteFile step uses it; `writeFile` puts the `[System]` section in front of it, as it
    // does for the scenario's own file.
    std::string file = {};  // the new settings
};

// A settings file, a run from `start` to `end` and its optional steps, with what the reference
// must have done; `expectAlike` holds the sleeper to the same.
struct Scenario {
    const char* name;
    std::string file;
    // Task2 is started only when the file has a `[Task2]` section, as `play` checks.
    const char* start;  // half a second into that second, both tasks started then
    const char* end;
    // Each entry holds the kind, the task and the wall clock at the moment it was recorded, in
    // call order; an empty list means nothing may happen.
    std::vector<Call> expected;
    std::vector<Step> steps = {};
    std::vector<std::string> warnings = {};
};

// Shared by the two resume scenarios that name it a power-off; the only difference between them is
// how long the sleep lasts.
constexpr const char* kPowerOffAt2300 =
    "[Task1]\nTaskMode=4\nTaskMode4Date=2026-12-13\nTaskMode4Time=23:00:00\nRunOption=1\n"
    "TimeBeforeTip=1\n";

// Every scenario runs once with the tray icon and once without it, because tooltips are compared
// only while the icon shows.
void play(const Scenario& s, bool trayIcon) {
    SCOPED_TRACE(std::string(s.name) + (trayIcon ? ", tray icon shown" : ", no tray icon"));
    HiddenTwin twin(trayIcon);
    twin.writeFile(s.file);
    // The clock counts in days, so half a second is 0.5 / 86400; the start is set half a second
    // into its second.
    twin.clock().set(parseDateTime(s.start).value() + 0.5 / 86400);
    twin.start(TaskId::Task1);
    if (s.file.find("[Task2]") != std::string::npos) twin.start(TaskId::Task2);
    for (const Step& step : s.steps) {
        twin.runUntil(step.at);
        switch (step.kind) {
            case Step::Kind::SetClock:
                // Dividing by 86400.0 keeps the fraction of a day for negative counts as well:
                // -120 moves the clock back 120/86400 of a day, which is two minutes.
                twin.clock().set(twin.clock().now() + step.seconds / 86400.0);
                twin.clockChanged();
                break;
            case Step::Kind::Sleep:
                // Only the wall clock moves during the sleep; the awake clock, which delays count,
                // stays where it was, as the resume scenarios expect.
                twin.clock().sleepSeconds(step.seconds);
                twin.clockChanged();
                break;
            case Step::Kind::WriteFile:
                twin.writeFile(step.file);
                twin.fileChanged();
                break;
            case Step::Kind::RemoveFile:
                twin.removeFile();
                twin.fileChanged();
                break;
        }
    }
    // The last step is followed by a run to the scenario's end, so a late notice or action still
    // gets recorded.
    twin.runUntil(s.end);
    twin.expectAlike();
    // `expectAlike` has already matched the sleeper to the reference, so checking the reference
    // here covers both programs.
    EXPECT_EQ(twin.reference().actions.calls, s.expected);
    // Most scenarios leave `warnings` empty, so any unexpected warning makes the test fail.
    EXPECT_EQ(twin.reference().view.warnings, s.warnings);
}

// Without TimeBeforeTip the notice comes five minutes ahead: 23:57:59 for a task at 00:03:00. With
// TimeBeforeTip=2 it comes two minutes ahead: 23:57:29 for 23:59:30.
TEST(WakeUpPlanner, EveryModeAcrossMidnightAndTheWeekEnd) {
    const Scenario scenarios[] = {
        {"daily 00:03:00, its notice the evening before",
         "[Task1]\nTaskMode=1\nTaskMode1Time=00:03:00\n", "2024-1-1 23:50:00",
         "2024-1-2 00:10:00",
         {{"notice", "Task1", "2024-1-1 23:57:59"}, {"action", "Task1", "2024-1-2 00:02:59"}}},
        {"weekly Tuesday 00:00:00 fires in Monday's last second",
         "[Task1]\nTaskMode=2\nTaskMode2Tue=1\nTaskMode2TueTime=00:00:00\n", "2024-1-1 23:50:00",
         "2024-1-2 00:10:00",
         {{"notice", "Task1", "2024-1-1 23:54:59"}, {"action", "Task1", "2024-1-1 23:59:59"}}},
        {"weekly Saturday night and Sunday morning over the week's end",
         "[Task1]\nTaskMode=2\nTimeBeforeTip=2\nTaskMode2Sat=1\nTaskMode2SatTime=23:59:30\n"
         "TaskMode2Sun=1\nTaskMode2SunTime=00:01:00\n",
         "2024-1-6 23:50:00", "2024-1-7 00:05:00",
         {{"notice", "Task1", "2024-1-6 23:57:29"},
          {"notice", "Task1", "2024-1-6 23:58:59"},
          {"action", "Task1", "2024-1-6 23:59:29"},
          {"action", "Task1", "2024-1-7 00:00:59"}}},
        {"one-time reminder at midnight, then stopped",
         "[Task1]\nTaskMode=4\nTaskMode4Date=2024-1-2\nTaskMode4Time=00:00:00\nRunOption=6\n"
         "TimeBeforeTip=1\n",
         "2024-1-1 23:50:00", "2024-1-2 00:05:00",
         {{"notice", "Task1", "2024-1-1 23:58:59"}, {"action", "Task1", "2024-1-2 00:00:00"}}},
        {"delay of 3 minutes across midnight, and a daily task beside it",
         "[Task1]\nTaskMode=3\nTaskMode3Time=3\nTimeBeforeTip=1\n"
         "[Task2]\nTaskMode=1\nTaskMode1Time=00:01:00\nTimeBeforeTip=0\n",
         "2024-1-1 23:59:00", "2024-1-2 00:05:00",
         {{"action", "Task2", "2024-1-2 00:00:59"},
          {"notice", "Task2", "2024-1-2 00:00:59"},
          {"notice", "Task1", "2024-1-2 00:01:00"},
          {"action", "Task1", "2024-1-2 00:02:00"}}},
    };
    for (const Scenario& s : scenarios)
        for (bool trayIcon : {true, false}) play(s, trayIcon);
}

// A lead of 60 is run as well; `lead < 60` gives it no notice, so only the action is expected.
TEST(WakeUpPlanner, LeadsOfNoneToFiftyNineMinutes) {
    for (int lead : {0, 1, 5, 30, 59, 60}) {
        SCOPED_TRACE(lead);
        const std::string file = "[Task1]\nTaskMode=1\nTaskMode1Time=08:00:00\nTimeBeforeTip=" +
                                 std::to_string(lead) + "\n";
        std::vector<Call> expected;
        if (lead < 60) {
            // For lead 5 the minute is 54, so the notice is expected at 07:54:59, one second
            // before 07:55.
            const int minute = 59 - lead;  // the second before 08:00 - lead
            const std::string at = lead == 0 ? "2024-1-1 07:59:59"
                                             : "2024-1-1 07:" + TwoDigits(minute) + ":59";
            expected.push_back({"notice", "Task1", at});
        }
        // For lead 0 the notice and the action fall in the same second, 07:59:59, and the action
        // is recorded first, so it goes in at the front. For any other lead it goes after the
        // notice.
        expected.insert(expected.begin() + (lead == 0 ? 0 : static_cast<long>(expected.size())),
                        {"action", "Task1", "2024-1-1 07:59:59"});
        for (bool trayIcon : {true, false})
            play({"lead", file, "2024-1-1 06:50:00", "2024-1-1 08:05:00", expected}, trayIcon);
    }
}

// A SetClock step moves the wall clock by its seconds and ticks both programs at once. The first
// case jumps from 07:54:00 to 07:55:30, past a notice due at 07:54:59, and the notice still comes
// at 07:55:30.
TEST(WakeUpPlanner, AClockSetForwardOrBackOverANoticeAndAnAction) {
    const std::string daily = "[Task1]\nTaskMode=1\nTaskMode1Time=08:00:00\n";
    using Kind = Step::Kind;
    const Scenario scenarios[] = {
        {"forward 90 s over the notice: half a minute late, still shown", daily,
         "2024-1-1 07:50:00", "2024-1-1 08:05:00",
         {{"notice", "Task1", "2024-1-1 07:55:30"}, {"action", "Task1", "2024-1-1 07:59:59"}},
         {{Kind::SetClock, "2024-1-1 07:54:00", 90}}},
        {"forward 10 minutes over both: more than a minute late, neither", daily,
         "2024-1-1 07:50:00", "2024-1-1 08:05:00", {},
         {{Kind::SetClock, "2024-1-1 07:54:00", 600}}},
        {"back 2 minutes over the action it fired: not again", daily, "2024-1-1 07:50:00",
         "2024-1-1 08:05:00",
         {{"notice", "Task1", "2024-1-1 07:54:59"}, {"action", "Task1", "2024-1-1 07:59:59"}},
         {{Kind::SetClock, "2024-1-1 08:00:30", -120}}},
        {"back an hour after the start: the notice before it comes as the clock passes it",
         daily, "2024-1-1 07:58:00", "2024-1-1 08:05:00",
         {{"notice", "Task1", "2024-1-1 07:54:59"}, {"action", "Task1", "2024-1-1 07:59:59"}},
         {{Kind::SetClock, "2024-1-1 07:58:30", -3600}}},
        {"a delay counts the awake clock: the wall clock set back an hour",
         "[Task1]\nTaskMode=3\nTaskMode3Time=2\nTimeBeforeTip=1\n", "2024-1-1 10:00:00",
         "2024-1-1 09:05:00",
         {{"notice", "Task1", "2024-1-1 09:01:00"}, {"action", "Task1", "2024-1-1 09:02:00"}},
         {{Kind::SetClock, "2024-1-1 10:00:30", -3600}}},
        {"a delay counts the awake clock: the wall clock set forward ten minutes",
         "[Task1]\nTaskMode=3\nTaskMode3Time=2\nTimeBeforeTip=1\n", "2024-1-1 10:00:00",
         "2024-1-1 10:15:00",
         {{"notice", "Task1", "2024-1-1 10:11:00"}, {"action", "Task1", "2024-1-1 10:12:00"}},
         {{Kind::SetClock, "2024-1-1 10:00:30", 600}}},
    };
    // Each scenario runs both with and without the tray icon.
    for (const Scenario& s : scenarios)
        for (bool trayIcon : {true, false}) play(s, trayIcon);
}

// A Sleep step at 22:59:50 lasting 40 s wakes at 23:00:30, which is where the action is expected.
// Lasting three hours, it wakes at 01:59:50, where the reminder scenario expects its single late
// showing.
TEST(WakeUpPlanner, AResumeHalfAMinuteOrThreeHoursLate) {
    using Kind = Step::Kind;
    const Scenario scenarios[] = {
        {"power-off 30 s late: carried out", kPowerOffAt2300, "2026-12-13 22:50:00",
         "2026-12-13 23:10:00",
         {{"notice", "Task1", "2026-12-13 22:58:59"}, {"action", "Task1", "2026-12-13 23:00:30"}},
         {{Kind::Sleep, "2026-12-13 22:59:50", 40}}},
        {"power-off 3 hours late: missed, told, stopped", kPowerOffAt2300, "2026-12-13 22:50:00",
         "2026-12-14 02:10:00", {{"notice", "Task1", "2026-12-13 22:58:59"}},
         {{Kind::Sleep, "2026-12-13 22:59:50", 3 * 3600}},
         {"任务一：关机（2026-12-13 23:00:00）因计算机睡眠或时间调整而错过，没有执行。"}},
        {"reminder 3 hours late: shown, once",
         "[Task1]\nTaskMode=4\nTaskMode4Date=2026-12-13\nTaskMode4Time=23:00:00\nRunOption=6\n",
         "2026-12-13 22:50:00", "2026-12-14 02:10:00",
         {{"notice", "Task1", "2026-12-13 22:54:59"}, {"action", "Task1", "2026-12-14 01:59:50"}},
         {{Kind::Sleep, "2026-12-13 22:59:50", 3 * 3600}}},
        {"daily 30 s late: carried out; 3 hours late the next day: skipped",
         "[Task1]\nTaskMode=1\nTaskMode1Time=23:00:00\nTimeBeforeTip=0\n",
         "2026-12-13 22:50:00", "2026-12-15 02:10:00",
         {{"action", "Task1", "2026-12-13 23:00:30"}, {"notice", "Task1", "2026-12-13 23:00:30"}},
         {{Kind::Sleep, "2026-12-13 22:59:50", 40},
          {Kind::Sleep, "2026-12-14 22:59:50", 3 * 3600}}},
        {"a delay does not count the sleep",
         "[Task1]\nTaskMode=3\nTaskMode3Time=2\nRunOption=1\n", "2026-12-13 22:50:00",
         "2026-12-14 02:10:00", {{"action", "Task1", "2026-12-14 01:52:00"}},
         {{Kind::Sleep, "2026-12-13 22:51:00", 3 * 3600}}},
    };
    // Run with and without the tray icon, because the tray icon changes how often the sleeper
    // wakes.
    for (const Scenario& s : scenarios)
        for (bool trayIcon : {true, false}) play(s, trayIcon);
}

// After a WriteFile or RemoveFile step only the sleeper's planner is told; the reference has to
// find the change at its next whole-second tick, and both must still act in the same second.
TEST(WakeUpPlanner, TheSettingsFileChangedOrRemovedWhileAsleep) {
    using Kind = Step::Kind;
    const std::string daily = "[Task1]\nTaskMode=1\nTaskMode1Time=08:00:00\nTimeBeforeTip=0\n";
    const Scenario scenarios[] = {
        {"changed: the new time is served", daily, "2024-1-1 07:00:00", "2024-1-1 07:45:00",
         {{"action", "Task1", "2024-1-1 07:39:59"}, {"notice", "Task1", "2024-1-1 07:39:59"}},
         {{Kind::WriteFile, "2024-1-1 07:30:00", 0,
           "[Task1]\nTaskMode=1\nTaskMode1Time=07:40:00\nTimeBeforeTip=0\nRunState=1\n"}}},
        {"removed: the program is told, quits and starts again", daily, "2024-1-1 07:00:00",
         "2024-1-1 07:45:00",
         {{"quit", "", "2024-1-1 07:30:01"}, {"restart", "", "2024-1-1 07:30:01"}},
         {{Kind::RemoveFile, "2024-1-1 07:30:00"}}},
    };
    // Each file scenario runs with the tray icon and without it.
    for (const Scenario& s : scenarios)
        for (bool trayIcon : {true, false}) play(s, trayIcon);
}

// The wake-ups of a hidden program with both tasks an hour ahead: the first tick, the two
// notices, the action and the hour's mark; with the tray icon shown also each minute of the
// tooltip (and the tick after the action, which moves the daily task on a day).
TEST(WakeUpPlanner, AHiddenProgramWakesOnlyWhenSomethingChanges) {
    // The expected wake-up counts of the sleeper for each tray setting; the reference ticks every
    // second regardless.
    const struct {
        bool trayIcon;
        int wakeUps;
    } cases[] = {{true, 65}, {false, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trayIcon);
        HiddenTwin twin(c.trayIcon);
        twin.writeFile(
            "[Task1]\nTaskMode=1\nTaskMode1Time=09:00:00\nRunOption=6\n"
            "[Task2]\nTaskMode=4\nTaskMode4Date=2024-1-1\nTaskMode4Time=09:00:30\nRunOption=6\n");
        // 300 ms before 08:00:00, so the first tick after starting comes before the clock reaches
        // 08:00.
        twin.clock().set(2024, 1, 1, 7, 59, 59, 700);
        twin.start(TaskId::Task1);
        twin.start(TaskId::Task2);
        // The run stops at 09:00:00, before Task2's 09:00:30, so that task gives only a notice.
        twin.runUntil("2024-1-1 09:00:00");
        twin.expectAlike();
        // Three calls: one notice for each task and Task1's action.
        EXPECT_EQ(twin.sleeper().actions.calls.size(), 3u);  // both notices and task 1
        EXPECT_EQ(twin.sleeper().wakeUps, c.wakeUps);
    }
}

// Neither task is started, so the program has nothing to wait for.
TEST(WakeUpPlanner, NothingStartedNothingToWakeFor) {
    HiddenTwin twin;
    twin.writeFile("[Task1]\nTaskMode=1\nTaskMode1Time=09:00:00\n");
    twin.clock().set(2024, 1, 1, 7, 59, 59, 700);
    // `follow` fills in `wakeAt`; the test then asks the planner directly, without running the
    // twin.
    twin.sleeper().follow();
    EXPECT_EQ(twin.sleeper().planner.nextWakeUp(), 800);  // the first tick
    twin.sleeper().tick();
    // After one tick with no task running, no wake-up is planned.
    EXPECT_EQ(twin.sleeper().planner.nextWakeUp(), std::nullopt);
    twin.sleeper().view.showing = true;  // shown: the live panel's second
    // The shown window needs a wake-up again, as the first tick did.
    EXPECT_EQ(twin.sleeper().planner.nextWakeUp(), 800);
}

}  // namespace
}  // namespace kelvaro
