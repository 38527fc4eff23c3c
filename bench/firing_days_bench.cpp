// Firing over many simulated days with a jittered clock: ticks land anywhere in a second,
// now and then twice in one second or a few seconds late. Both tasks run in four plans of
// modes one after another; every action and notice is matched to the moment it belongs to
// and the missed, doubled and stray ones are counted. Prints the counts; never fails.
// Usage: firing_days_bench [days, default 200]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/config/ConfigFile.h"
#include "core/engine/TaskEngine.h"
#include "core/time/DateTime.h"
#include "core/time/TimeText.h"
#include "fakes/FakeClock.h"
#include "fakes/MemoryFileSystem.h"
#include "fakes/RecordingMainView.h"
#include "fakes/RecordingTaskActions.h"

namespace kelvaro {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr const char* kPath = "/app/ShutDown.Dat";
constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::int64_t kDelayClick = 9 * 3600;  // a delay task is started every day at 09:00

struct WeeklyTime {
    int weekday;  // 0 = Sunday
    int second;   // of the day
};

struct TaskPlan {
    int mode;        // 1 daily, 2 weekly, 3 delay, 4 one-time
    int second = 0;  // daily and one-time: second of the day
    std::vector<WeeklyTime> weekly = {};
    int delayMinutes = 0;
    int onceDay = 0;  // one-time: days after the plan's first day
    int lead = 0;     // minutes of notice before the action
};

struct Plan {
    const char* name;
    TaskPlan task[2];
};

int hms(int hour, int minute, int second) {
    return hour * 3600 + minute * 60 + second;
}

const Plan kPlans[] = {
    {"daily + weekly with notices",
     {{1, hms(8, 0, 0), {}, 0, 0, 5},
      {2, 0, {{1, hms(22, 30, 0)}, {3, hms(12, 0, 0)}, {6, hms(7, 59, 59)}}, 0, 0, 10}}},
    {"midnight edges",
     {{1, hms(0, 0, 0)}, {2, 0, {{0, hms(0, 0, 0)}, {2, hms(23, 59, 59)}, {4, hms(0, 0, 1)}}}}},
    {"delay + one-time", {{3, 0, {}, 3, 0, 1}, {4, hms(6, 0, 0), {}, 0, 20, 5}}},
    {"weekdays + daily",
     {{2,
       0,
       {{1, hms(17, 30, 0)},
        {2, hms(17, 30, 0)},
        {3, hms(17, 30, 0)},
        {4, hms(17, 30, 0)},
        {5, hms(17, 30, 0)}},
       0,
       0,
       15},
      {1, hms(12, 0, 0), {}, 0, 0, 59}}},
};

std::string timeText(int second) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", second / 3600, second / 60 % 60,
                  second % 60);
    return text;
}

std::string settingsText(const TaskPlan (&tasks)[2], std::int64_t firstDay) {
    std::string text = "[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\n";
    for (int i = 0; i < 2; ++i) {
        const TaskPlan& t = tasks[i];
        text += "[Task" + std::to_string(i + 1) + "]\r\nTaskMode=" + std::to_string(t.mode) +
                "\r\nRunOption=1\r\nTimeBeforeTip=" + std::to_string(t.lead) + "\r\n";
        if (t.mode == 1) text += "TaskMode1Time=" + timeText(t.second) + "\r\n";
        for (const WeeklyTime& w : t.weekly)
            text += std::string("TaskMode2") + kWeekdays[w.weekday] + "=1\r\nTaskMode2" +
                    kWeekdays[w.weekday] + "Time=" + timeText(w.second) + "\r\n";
        if (t.mode == 3) text += "TaskMode3Time=" + std::to_string(t.delayMinutes) + "\r\n";
        if (t.mode == 4)
            text += "TaskMode4Date=" +
                    formatDate(fromMilliseconds((firstDay + t.onceDay * kDay) * 1000)) +
                    "\r\nTaskMode4Time=" + timeText(t.second) + "\r\n";
    }
    return text;
}

// Moments (clock seconds) when a task is due within a plan's run, from its start to its end.
// A daily or weekly task without a lead gives its notice with the action; a delay or
// one-time task then gives none.
struct Due {
    std::vector<std::int64_t> actions, notices;
};

struct Run {
    std::int64_t from, to;
    bool within(std::int64_t moment) const { return moment - 1 > from && moment - 1 < to; }
};

void addDue(Due& due, const TaskPlan& t, std::int64_t moment, const Run& run) {
    if (!run.within(moment)) return;
    due.actions.push_back(moment);
    const bool noticeWithAction = t.mode <= 2;
    if ((t.lead > 0 || noticeWithAction) && run.within(moment - t.lead * 60))
        due.notices.push_back(moment - t.lead * 60);
}

Due dueMoments(const TaskPlan& t, std::int64_t firstDay, int days, const Run& run) {
    Due due;
    for (int d = 0; d <= days; ++d) {
        const std::int64_t day = firstDay + d * kDay;
        const int weekday = dayOfWeek(fromMilliseconds(day * 1000)) - 1;  // 0 = Sunday
        if (t.mode == 1) addDue(due, t, day + t.second, run);
        for (const WeeklyTime& w : t.weekly)
            if (w.weekday == weekday) addDue(due, t, day + w.second, run);
        if (t.mode == 3) addDue(due, t, day + kDelayClick + t.delayMinutes * 60, run);
        if (t.mode == 4 && d == t.onceDay) addDue(due, t, day + t.second, run);
    }
    return due;
}

struct Count {
    int due = 0, fired = 0, missed = 0, doubled = 0, stray = 0;
    Count& operator+=(const Count& c) {
        due += c.due;
        fired += c.fired;
        missed += c.missed;
        doubled += c.doubled;
        stray += c.stray;
        return *this;
    }
};

// A call belongs to a moment when it comes from two seconds before it (an action fires in
// the second before) to six after (a late tick plays the seconds it skipped).
Count match(const std::vector<std::int64_t>& due, const std::vector<std::int64_t>& fired) {
    Count count{static_cast<int>(due.size()), static_cast<int>(fired.size())};
    std::vector<int> hits(due.size());
    for (std::int64_t call : fired) {
        bool matched = false;
        for (std::size_t i = 0; i < due.size(); ++i)
            if (call >= due[i] - 2 && call <= due[i] + 6) {
                ++hits[i];
                matched = true;
            }
        if (!matched) ++count.stray;
    }
    for (int h : hits) {
        if (h == 0) ++count.missed;
        if (h > 1) ++count.doubled;
    }
    return count;
}

struct Rig {
    MemoryFileSystem fs;
    ConfigFile config{fs, kPath};
    FakeClock clock;
    RecordingMainView view;
    MessageDialog dialog{view};
    RecordingTaskActions actions{clock};
    TaskEngine engine{config, clock, clock, view, dialog, actions, actions};
};

std::int64_t second(const RecordingTaskActions::Call& call) {
    return toMilliseconds(parseDateTime(call.at).value()) / 1000;
}

void print(const char* plan, int task, const char* what, const Count& c) {
    std::printf("%-28s Task%d %-7s due %4d  fired %4d  missed %d  doubled %d  stray %d\n", plan,
                task, what, c.due, c.fired, c.missed, c.doubled, c.stray);
}

Count runPlan(Rig& rig, const Plan& plan, std::int64_t firstDay, int days, std::mt19937& random) {
    static const TaskId kTasks[] = {TaskId::Task1, TaskId::Task2};
    rig.fs.setFile(kPath, settingsText(plan.task, firstDay));
    rig.actions.calls.clear();
    const std::int64_t from = rig.clock.milliseconds() / 1000;
    for (int i = 0; i < 2; ++i)
        if (plan.task[i].mode != 3) rig.engine.startButtonClick(kTasks[i]);
    std::uniform_int_distribution<int> jitter(-450, 450), late(1, 4000);
    const std::int64_t end = (firstDay + days * kDay) * 1000;
    std::int64_t nextClick = (firstDay + kDelayClick) * 1000;
    while (rig.clock.milliseconds() < end) {
        rig.clock.advanceMs(1000 + jitter(random) + (late(random) == 1 ? late(random) : 0));
        if (rig.clock.milliseconds() >= nextClick) {
            for (int i = 0; i < 2; ++i)
                if (plan.task[i].mode == 3) rig.engine.startButtonClick(kTasks[i]);
            nextClick += kDay * 1000;
        }
        rig.engine.tick();
    }
    Count total;
    for (int i = 0; i < 2; ++i) {
        const Due due = dueMoments(plan.task[i], firstDay, days, {from, end / 1000});
        std::vector<std::int64_t> actions, notices;
        for (const auto& call : rig.actions.calls) {
            if (call.task != taskSection(kTasks[i])) continue;
            (call.what == "action" ? actions : notices).push_back(second(call));
        }
        const Count a = match(due.actions, actions), n = match(due.notices, notices);
        print(plan.name, i + 1, "actions", a);
        print(plan.name, i + 1, "notices", n);
        total += a;
        total += n;
        if (rig.engine.isRunning(kTasks[i])) rig.engine.stopButtonClick(kTasks[i]);
    }
    return total;
}

}  // namespace
}  // namespace kelvaro

int main(int argc, char** argv) {
    using namespace kelvaro;
    const int days = argc > 1 ? std::max(4, std::atoi(argv[1])) : 200;
    const int perPlan = days / 4;
    Rig rig;
    std::mt19937 random(20240101);
    std::int64_t firstDay = toMilliseconds(encodeDate(2024, 1, 1)) / 1000;
    rig.clock.set(2024, 1, 1, 0, 0, 0, 500);
    Count total;
    for (const Plan& plan : kPlans) {
        total += runPlan(rig, plan, firstDay, perPlan, random);
        firstDay += perPlan * kDay;
    }
    std::printf("%d simulated days: %d due, %d fired, %d missed, %d doubled, %d stray\n",
                perPlan * 4, total.due, total.fired, total.missed, total.doubled, total.stray);
    return 0;
}
