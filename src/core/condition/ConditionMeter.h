#pragma once
// Turns the samples of one watched quantity into whether the condition holds and since
// when. Times are moments of a monotonic clock (any origin), so a wall clock set forward or
// back neither shortens nor stretches a condition.
#include <chrono>
#include <cstdint>
#include <optional>
#include <variant>

#include "core/condition/ConditionKinds.h"

namespace kelvaro {

using ConditionTime = std::chrono::milliseconds;

struct IdleSample {
    ConditionTime idle;  // since the last keyboard or mouse input
};
struct ProgramSample {
    int running = 0;  // processes of the watched name
};
struct TrafficSample {
    std::uint64_t bytes = 0;  // received and sent, every interface but the loopback
};
struct ProcessorSample {
    std::uint64_t busy = 0;   // processor time spent working, all processors
    std::uint64_t total = 0;  // and in all, in the system's own units
};
using ConditionSample = std::variant<IdleSample, ProgramSample, TrafficSample, ProcessorSample>;

struct ConditionReading {
    std::optional<ConditionTime> holdingSince;  // none while the condition is broken
    // Idle seconds, processes running, KB/s or percent; none until a rate can be told.
    std::optional<double> value;
};

// 1 KB is 1024 bytes.
inline constexpr std::uint64_t kBytesPerKilobyte = 1024;

class ConditionMeter {
public:
    ConditionMeter(ConditionKind kind, int threshold) : kind_(kind), threshold_(threshold) {}

    // A sample of another kind than the meter's tells nothing and is ignored.
    ConditionReading read(ConditionTime at, const ConditionSample& sample);
    const ConditionReading& last() const { return last_; }

private:
    struct Counters {
        ConditionTime at;
        std::uint64_t first;   // bytes, or busy time
        std::uint64_t second;  // unused, or total time
    };
    ConditionReading readIdle(ConditionTime at, const IdleSample& sample);
    ConditionReading readProgram(ConditionTime at, const ProgramSample& sample);
    // A rate over the interval since the previous counters: quiet below the threshold.
    ConditionReading readRate(Counters now);
    ConditionReading holdingFrom(ConditionTime since, std::optional<double> value) const;

    ConditionKind kind_;
    int threshold_;
    std::optional<Counters> previous_;
    ConditionReading last_;
};

}  // namespace kelvaro
