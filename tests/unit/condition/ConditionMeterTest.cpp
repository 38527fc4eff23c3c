/*
 * Checks ConditionMeter, which turns raw samples of one kind into a reading. The reading gives the
 * time since which the condition has held without a break, empty when it does not hold, and the
 * measured value. run feeds a case's samples in order to one meter and compares both fields after
 * each sample.
 */
#include "core/condition/ConditionMeter.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvaro {
namespace {

using std::chrono::seconds;

constexpr std::uint64_t kKB = kBytesPerKilobyte;

// One sample at a given second, with the reading it must give.
struct Step {
    int second;
    ConditionSample sample;
    std::optional<int> holdingSince;  // in seconds
    std::optional<double> value;
};

struct MeterCase {
    const char* name;
    ConditionKind kind;
    int threshold;
    std::vector<Step> steps;
};

void run(const MeterCase& c) {
    SCOPED_TRACE(c.name);
    ConditionMeter meter(c.kind, c.threshold);
    for (const Step& step : c.steps) {
        SCOPED_TRACE(step.second);
        const ConditionReading reading = meter.read(seconds(step.second), step.sample);
        if (step.holdingSince)
            EXPECT_EQ(reading.holdingSince, ConditionTime(seconds(*step.holdingSince)));
        else
            EXPECT_FALSE(reading.holdingSince);
        // A value must be present exactly when one is expected, and must then match within 1e-9.
        ASSERT_EQ(reading.value.has_value(), step.value.has_value());
        if (step.value) {
            EXPECT_NEAR(*reading.value, *step.value, 1e-9);
        }
    }
}

TEST(ConditionMeter, IdleTimeCountsFromTheLastInput) {
    // The beginning is the second minus the idle time, 110 - 3 = 107, so a later input moves it
    // on; a negative idle time counts as zero.
    run({"idle",
         ConditionKind::NoInput,
         0,
         {
             {100, IdleSample{seconds(0)}, 100, 0.0},
             {105, IdleSample{seconds(5)}, 100, 5.0},
             // Input at 107 is seen by the next sample as a later beginning.
             {110, IdleSample{seconds(3)}, 107, 3.0},
             {111, IdleSample{seconds(4)}, 107, 4.0},
             // A desktop that reads back a negative time: no idle time.
             {112, IdleSample{seconds(-2)}, 112, 0.0},
         }});
}

TEST(ConditionMeter, ProgramEndsWhenNoProcessOfItsNameIsLeft) {
    // The hold begins at the first sample with no process left, 9, and stays there while none
    // runs; a new process clears it.
    run({"program",
         ConditionKind::ProgramEnded,
         0,
         {
             {0, ProgramSample{2}, std::nullopt, 2.0},
             {5, ProgramSample{1}, std::nullopt, 1.0},
             {9, ProgramSample{0}, 9, 0.0},
             {12, ProgramSample{0}, 9, 0.0},
             // The same name started again, and ended again.
             {15, ProgramSample{1}, std::nullopt, 1.0},
             {20, ProgramSample{0}, 20, 0.0},
         }});
}

TEST(ConditionMeter, NetworkQuietIsStrictlyBelowTheThresholdOverEachInterval) {
    const std::uint64_t edge = 20 * kKB;  // 20 KB/s over one second
    // Each interval's rate is its bytes divided by its seconds and by 1024. edge - 1 bytes in the
    // first second is under 20 KB/s, so the hold begins at 0, the interval's start, while a full
    // edge is 20.0 and breaks it. 5 × 20275 bytes over 5 s is about 19.8, which keeps the
    // beginning at 2; 10 edges over 10 s is 20.0 again.
    run({"network at the edge",
         ConditionKind::NetworkQuiet,
         20,
         {
             // The first counters only begin an interval: nothing can be told yet.
             {0, TrafficSample{1'000'000}, std::nullopt, std::nullopt},
             {1, TrafficSample{1'000'000 + edge - 1}, 0, (edge - 1) / 1024.0},
             {2, TrafficSample{1'000'000 + 2 * edge - 1}, std::nullopt, 20.0},
             {3, TrafficSample{1'000'000 + 2 * edge - 1}, 2, 0.0},
             // 5 seconds at 19.8 KB/s: quiet, the beginning kept.
             {8, TrafficSample{1'000'000 + 2 * edge - 1 + 5 * 20275}, 2, 5 * 20275 / 5.0 / 1024},
             // Traffic over a long interval is averaged over it.
             {18, TrafficSample{1'000'000 + 2 * edge - 1 + 5 * 20275 + 10 * edge}, std::nullopt,
              20.0},
         }});
}

TEST(ConditionMeter, CountersThatGoBackBreakTheCondition) {
    // A counter lower than the last one gives no value and no hold, and the next interval starts
    // fresh from 10.
    run({"an interface gone",
         ConditionKind::NetworkQuiet,
         20,
         {
             {0, TrafficSample{5000}, std::nullopt, std::nullopt},
             {5, TrafficSample{5000}, 0, 0.0},
             {10, TrafficSample{100}, std::nullopt, std::nullopt},
             {15, TrafficSample{100}, 10, 0.0},
         }});
}

TEST(ConditionMeter, ProcessorQuietIsStrictlyBelowThePercentage) {
    // The rate is busy over total ticks per interval: 99 of 1000 is 9.9%, quiet from 0, and 100 of
    // 1000 is 10.0%, busy. Samples with no new total keep the last reading and do not move the
    // interval's start, so the quiet interval ending at 15 is dated from 10.
    run({"processor",
         ConditionKind::ProcessorQuiet,
         10,
         {
             {0, ProcessorSample{1000, 10000}, std::nullopt, std::nullopt},
             {5, ProcessorSample{1099, 11000}, 0, 9.9},
             {10, ProcessorSample{1199, 12000}, std::nullopt, 10.0},
             // No time counted between two samples: nothing new to tell.
             {10, ProcessorSample{1199, 12000}, std::nullopt, 10.0},
             {11, ProcessorSample{1199, 12000}, std::nullopt, 10.0},
             {15, ProcessorSample{1200, 13000}, 10, 0.1},
             {20, ProcessorSample{1300, 14000}, std::nullopt, 10.0},
         }});
}

TEST(ConditionMeter, SamplesOfAnotherKindAreIgnored) {
    // The program sample is ignored, so the reading stays the idle one from second 10: held since
    // 10 - 4 = 6.
    ConditionMeter meter(ConditionKind::NoInput, 0);
    meter.read(seconds(10), IdleSample{seconds(4)});
    const ConditionReading reading = meter.read(seconds(20), ProgramSample{0});
    EXPECT_EQ(reading.holdingSince, ConditionTime(seconds(6)));
    EXPECT_EQ(reading.value, 4.0);
}

}  // namespace
}  // namespace kelvaro
