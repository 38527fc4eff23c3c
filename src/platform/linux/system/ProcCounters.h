#pragma once
// The network's and the processors' counters as the kernel shows them under /proc: read
// afresh at every call, from a /proc folder that tests can replace with a tree of their own.
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/ConditionSources.h"

namespace kelvaro {

// Bytes received and sent by every interface of /proc/net/dev but "lo".
std::optional<std::uint64_t> parseNetDev(std::string_view text);
// The first "cpu" line of /proc/stat: working time (user, nice, system, irq, softirq,
// steal; guests are inside user already) and all time (with idle and iowait), in ticks.
std::optional<ProcessorTimes> parseProcStat(std::string_view text);

class ProcNetworkCounters : public NetworkCounters {
public:
    explicit ProcNetworkCounters(std::filesystem::path proc = "/proc") : proc_(std::move(proc)) {}
    std::optional<std::uint64_t> totalBytes() override;

private:
    std::filesystem::path proc_;
};

class ProcProcessorCounters : public ProcessorCounters {
public:
    explicit ProcProcessorCounters(std::filesystem::path proc = "/proc")
        : proc_(std::move(proc)) {}
    std::optional<ProcessorTimes> times() override;

private:
    std::filesystem::path proc_;
};

// CLOCK_BOOTTIME: monotonic, and it goes on while the machine sleeps.
class BootClock : public SteadyClock {
public:
    std::chrono::milliseconds now() const override;
};

}  // namespace kelvaro
