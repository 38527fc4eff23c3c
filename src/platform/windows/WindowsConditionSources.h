#pragma once
// The conditions' sources on Windows: the last input (GetLastInputInfo), the network
// interfaces' counters (GetIfTable2), the processors' times (GetSystemTimes) and the tick
// count, which goes on while the machine sleeps. Each is read when a sample is due.
#include "platform/ConditionSources.h"

namespace kelvaro {

class WindowsIdleTime : public IdleTime {
public:
    std::optional<std::chrono::milliseconds> idleTime() override;
    // Windows gives no event for the next input: it is seen at the next sample.
    bool watchForInput(std::function<void()>) override { return false; }
    void stopWatching() override {}
};

class WindowsNetworkCounters : public NetworkCounters {
public:
    std::optional<std::uint64_t> totalBytes() override;
};

class WindowsProcessorCounters : public ProcessorCounters {
public:
    std::optional<ProcessorTimes> times() override;
};

class TickCountClock : public SteadyClock {
public:
    std::chrono::milliseconds now() const override;
};

}  // namespace kelvaro
