/*
 * Checks how a task waits for a condition to hold for a set time. A notice may show a lead before
 * the action; a sample that breaks the condition withdraws the notice, and the hold restarts from
 * the condition's new beginning. Most tests drive a ConditionWatch, built from settings, a lead in
 * minutes and a start time, with one sample per second. Others drive ConditionClock directly,
 * giving the time since which the condition has held. A Timeline records the seconds at which each
 * notice, withdrawal and firing came, and fails a run that fires twice.
 */
#include "core/condition/ConditionClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/condition/ConditionWatch.h"

namespace kelvaro {
namespace {

using std::chrono::seconds;

ConditionTime at(int second) {
    return seconds(second);
}

// The seconds at which each step came.
struct Timeline {
    std::vector<int> notices;
    std::vector<int> withdrawals;
    std::optional<int> fired;

    void record(int second, const ConditionSteps& steps) {
        if (steps.withdrawNotice) withdrawals.push_back(second);
        if (steps.showNotice) notices.push_back(second);
        if (steps.fire) {
            // Firing more than once in one run is a failure in itself, whatever second was
            // expected.
            EXPECT_FALSE(fired) << "fired twice, at " << *fired << " and " << second;
            fired = second;
        }
    }
};

void expectTimeline(const Timeline& got, const std::vector<int>& notices,
                    const std::vector<int>& withdrawals, std::optional<int> fired) {
    EXPECT_EQ(got.notices, notices);
    EXPECT_EQ(got.withdrawals, withdrawals);
    EXPECT_EQ(got.fired, fired);
}

using SampleAt = std::function<ConditionSample(int second)>;

// A task started at second 0 and sampled every second up to `last`.
Timeline everySecond(const ConditionSettings& settings, int lead, const SampleAt& sample,
                     int last) {
    // The watch starts at second 0 and is observed at every second up to and including last.
    ConditionWatch watch(settings, lead, at(0));
    Timeline timeline;
    for (int second = 0; second <= last; ++second)
        timeline.record(second, watch.observe(at(second), sample(second)));
    return timeline;
}

// Idle samples for a user who last touched the machine long before the start and then at
// the seconds given.
SampleAt inputAt(std::vector<int> inputs) {
    // Idle time is the second minus the latest input at or before it. With no input yet, the last
    // input is taken as -1000, so at second 0 the user has been away for 1000 s; the first case
    // shows the hold still counts only from the start.
    return [inputs](int second) {
        int last = -1000;
        for (int input : inputs)
            if (input <= second) last = std::max(last, input);
        return ConditionSample{IdleSample{seconds(second - last)}};
    };
}

TEST(ConditionClock, NoInputSecondBySecond) {
    const struct {
        const char* name;
        int minutes;
        int lead;
        std::vector<int> inputs;
        std::vector<int> notices;
        std::vector<int> withdrawals;
        std::optional<int> fired;
    } cases[] = {
        {"away from before the start: counts from the start", 2, 1, {}, {60}, {}, 120},
        {"input before the notice restarts the clock", 2, 1, {30}, {90}, {}, 150},
        {"input under the notice slides it out", 2, 1, {90}, {60, 150}, {90}, 210},
        {"input in the second before the action", 2, 1, {119}, {60, 179}, {119}, 239},
        {"input in the action's own second", 2, 1, {120}, {60, 180}, {120}, 240},
        {"a lead as long as the hold: no notice", 1, 1, {}, {}, {}, 60},
        {"a lead longer than the hold: no notice", 1, 5, {}, {}, {}, 60},
        {"no lead: no notice", 3, 0, {}, {}, {}, 180},
        {"a lead of an hour gives no notice", 90, 60, {}, {}, {}, 5400},
        {"input every 50 seconds holds it back", 2, 1, {50, 100, 150, 200, 250}, {310}, {},
         370},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Minutes and lead are in minutes, so 2 and 1 give a 120 s hold with the notice at 60 s.
        // An input at 30 moves both on by 30, to 90 and 150. Input in the action's own second,
        // 120, withdraws the notice instead of firing. The run lasts 6000 s to get past the 5400 s
        // of the 90-minute case.
        const Timeline got = everySecond({ConditionKind::NoInput, c.minutes, "", 0}, c.lead,
                                         inputAt(c.inputs), 6000);
        expectTimeline(got, c.notices, c.withdrawals, c.fired);
    }
}

// The sampled kinds: one interval a second, each with its own rate.
SampleAt trafficPerSecond(std::function<std::uint64_t(int second)> bytesIn) {
    return [bytesIn](int second) {
        // A cumulative byte counter from a nonzero base. The sample at second s adds that second's
        // bytes, so each one-second interval carries exactly bytesIn(s).
        std::uint64_t total = 7'000'000;
        for (int each = 1; each <= second; ++each) total += bytesIn(each);
        return ConditionSample{TrafficSample{total}};
    };
}

SampleAt processorPerSecond(std::function<int(int second)> busyPercent) {
    return [busyPercent](int second) {
        std::uint64_t busy = 0;
        for (int each = 1; each <= second; ++each) busy += busyPercent(each);
        // Busy and total ticks grow by busyPercent and by 100 each second, so each interval's busy
        // share is that percent.
        return ConditionSample{ProcessorSample{busy, 100ull * second}};
    };
}

TEST(ConditionClock, NetworkAndProcessorSecondBySecond) {
    // 20 KB in bytes, which is one second of traffic at the 20 KB/s threshold.
    constexpr std::uint64_t kEdge = 20 * kBytesPerKilobyte;
    const auto busyUntil = [](int end, std::uint64_t busy, std::uint64_t quiet) {
        return [=](int second) { return second <= end ? busy : quiet; };
    };
    const struct {
        const char* name;
        ConditionSettings settings;
        int lead;
        SampleAt sample;
        std::vector<int> notices;
        std::vector<int> withdrawals;
        std::optional<int> fired;
    } cases[] = {
        {"download ends at 10: quiet from the interval after it",
         {ConditionKind::NetworkQuiet, 1, "", 20}, 0,
         trafficPerSecond(busyUntil(10, 500 * 1024, 1024)), {}, {}, 70},
        {"just below the threshold is quiet", {ConditionKind::NetworkQuiet, 1, "", 20}, 0,
         trafficPerSecond(busyUntil(0, 0, kEdge - 1)), {}, {}, 60},
        {"at the threshold is not quiet", {ConditionKind::NetworkQuiet, 1, "", 20}, 0,
         trafficPerSecond(busyUntil(0, 0, kEdge)), {}, {}, std::nullopt},
        {"one busy second under the notice",
         {ConditionKind::NetworkQuiet, 2, "", 20}, 1,
         trafficPerSecond([](int s) -> std::uint64_t { return s == 80 ? kEdge : 0; }),
         {60, 140}, {80}, 200},
        {"processor quiet below 10%", {ConditionKind::ProcessorQuiet, 2, "", 10}, 1,
         processorPerSecond([](int s) { return s <= 30 ? 100 : 9; }), {90}, {}, 150},
        {"processor at 10% is busy", {ConditionKind::ProcessorQuiet, 2, "", 10}, 1,
         processorPerSecond([](int) { return 10; }), {}, {}, std::nullopt},
    };
    // In the download case, the interval from 10 to 11 is the first quiet one, so the hold counts
    // from 10 and fires at 70. A busy second at 80 withdraws the notice shown at 60, and the hold
    // starts again at 80, giving a notice at 140 and firing at 200. Rates exactly at the
    // threshold, 20 KB/s or 10%, never fire.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectTimeline(everySecond(c.settings, c.lead, c.sample, 600), c.notices,
                       c.withdrawals, c.fired);
    }
}

TEST(ConditionClock, ProgramEndedSecondBySecond) {
    const auto runningWhile = [](std::vector<std::pair<int, int>> spans) {
        // Spans are half-open: a process runs from `from` up to but not including `to`, and
        // overlapping spans count several processes at once.
        return [spans](int second) {
            int running = 0;
            for (const auto& [from, to] : spans)
                if (second >= from && second < to) ++running;
            return ConditionSample{ProgramSample{running}};
        };
    };
    const struct {
        const char* name;
        int minutes;
        int lead;
        SampleAt sample;
        std::vector<int> notices;
        std::vector<int> withdrawals;
        std::optional<int> fired;
    } cases[] = {
        {"at its end", 0, 5, runningWhile({{0, 42}}), {}, {}, 42},
        {"every process of the name must end", 0, 5, runningWhile({{0, 42}, {10, 77}}), {}, {},
         77},
        {"two minutes after its end", 2, 1, runningWhile({{0, 10}}), {70}, {}, 130},
        {"started again under the notice", 2, 1, runningWhile({{0, 10}, {100, 110}}), {70, 170},
         {100}, 230},
    };
    // With zero minutes the action fires in the first second no process runs, which is 77 when two
    // spans overlap. With two minutes, an end at 10 gives a notice at 70; a restart at 100
    // withdraws it until the new end at 110.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectTimeline(everySecond({ConditionKind::ProgramEnded, c.minutes, "ffmpeg", 0}, c.lead,
                                   c.sample, 600),
                       c.notices, c.withdrawals, c.fired);
    }
}

// As the engine samples: every five seconds, and at the moment the next step falls due.
TEST(ConditionClock, SamplesPlannedAtTheNextStepComeOnTheSecond) {
    ConditionWatch watch({ConditionKind::NoInput, 2, "", 0}, 1, at(0));
    const SampleAt sample = inputAt({62});
    Timeline timeline;
    std::vector<int> sampled;
    // Samples come every five seconds, sooner when nextStepAt falls earlier, and always at least a
    // second apart. The input at 62 is first seen at 65, where the notice shown at 60 is
    // withdrawn. The idle time still places the new beginning at 62, so the notice comes at 122
    // and the action at 182.
    for (int second = 0; second <= 400;) {
        sampled.push_back(second);
        timeline.record(second, watch.observe(at(second), sample(second)));
        int next = second + 5;
        if (const auto step = watch.nextStepAt())
            next = std::min(next, static_cast<int>(std::chrono::duration_cast<seconds>(*step).count()));
        second = std::max(next, second + 1);
    }
    expectTimeline(timeline, {60, 122}, {65}, 182);
    for (int moment : {60, 65, 122, 182})
        EXPECT_NE(std::find(sampled.begin(), sampled.end(), moment), sampled.end()) << moment;
}

TEST(ConditionClock, TimeLeftAndTheNextStepWhileHolding) {
    // A 120 s hold with a 60 s lead. observe takes the time now and the time since which the
    // condition has held, or nothing when it does not hold.
    ConditionClock clock(seconds(120), seconds(60));
    clock.start(at(0));
    EXPECT_FALSE(clock.leftAt(at(0)));
    clock.observe(at(10), at(0));
    EXPECT_EQ(clock.heldAt(at(30)), ConditionTime(seconds(30)));
    EXPECT_EQ(clock.leftAt(at(30)), ConditionTime(seconds(90)));
    EXPECT_EQ(clock.nextStepAt(), ConditionTime(seconds(60)));
    clock.observe(at(60), at(0));
    EXPECT_TRUE(clock.noticeShown());
    EXPECT_EQ(clock.nextStepAt(), ConditionTime(seconds(120)));
    EXPECT_EQ(clock.leftAt(at(200)), ConditionTime(seconds(0)));
    // A broken condition clears the held time, the time left and the next step.
    clock.observe(at(70), std::nullopt);
    EXPECT_FALSE(clock.leftAt(at(70)));
    EXPECT_FALSE(clock.heldAt(at(70)));
    EXPECT_FALSE(clock.nextStepAt());
}

TEST(ConditionClock, ANoticePassedUnseenShowsAndTheActionWaitsItsLead) {
    ConditionClock clock(seconds(120), seconds(60));
    clock.start(at(0));
    Timeline timeline;
    // Jumping from 0 to 500 skips both the notice at 60 and the action at 120. The notice shows at
    // 500, and the action still waits its full 60 s lead, firing at 560 rather than at once.
    for (int second : {0, 500, 530, 559, 560, 561, 900})
        timeline.record(second, clock.observe(at(second), at(0)));
    expectTimeline(timeline, {500}, {}, 560);
    EXPECT_TRUE(clock.fired());
    EXPECT_FALSE(clock.nextStepAt());
}

TEST(ConditionClock, StopAndStartAgainCountFromTheNewStart) {
    ConditionClock clock(seconds(60), std::nullopt);
    clock.start(at(0));
    Timeline timeline;
    // No lead means no notice. The condition has held since -500, before the start, yet counting
    // begins at the start.
    clock.observe(at(30), at(-500));
    clock.stop();
    EXPECT_FALSE(clock.started());
    // A stopped clock yields no step when observed.
    timeline.record(70, clock.observe(at(70), at(-500)));
    // After the restart at 100 the hold runs from 100 and fires at 160. The start at 300, after
    // firing, counts again from 300.
    clock.start(at(100));
    for (int second = 100; second <= 200; ++second)
        timeline.record(second, clock.observe(at(second), at(-500)));
    expectTimeline(timeline, {}, {}, 160);
    // Started again after firing: it fires again a full hold later.
    clock.start(at(300));
    timeline = {};
    for (int second = 300; second <= 400; ++second)
        timeline.record(second, clock.observe(at(second), at(-500)));
    expectTimeline(timeline, {}, {}, 360);
}

TEST(ConditionClock, TwoTasksOnDifferentConditions) {
    ConditionWatch idle({ConditionKind::NoInput, 3, "", 0}, 1, at(0));
    ConditionWatch processor({ConditionKind::ProcessorQuiet, 2, "", 10}, 1, at(20));
    const SampleAt input = inputAt({100});
    const SampleAt load = processorPerSecond([](int s) { return s < 50 ? 90 : 3; });
    Timeline first;
    Timeline second;
    for (int s = 0; s <= 600; ++s) {
        first.record(s, idle.observe(at(s), input(s)));
        // The processor watch is observed only from its start at 20. Load drops at 50, so the
        // quiet interval from 49 gives a notice at 109 and firing at 169; the input at 100 gives
        // the idle task 220 and 280.
        if (s >= 20) second.record(s, processor.observe(at(s), load(s)));
    }
    expectTimeline(first, {220}, {}, 280);
    expectTimeline(second, {109}, {}, 169);
}

}  // namespace
}  // namespace kelvaro
