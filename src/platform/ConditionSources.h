#pragma once
// Where the conditions of a condition task are measured: the time since the last input,
// the processes of a program, the bytes the network moved, the time the processors worked.
// A source is asked only while such a task is started; none samples or polls by itself,
// and the two that can wait on the system's events (idle time, a program's end) do.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kelvaro {

class IdleTime {
public:
    virtual ~IdleTime() = default;
    // Since the last keyboard or mouse input; none where the desktop does not tell.
    virtual std::optional<std::chrono::milliseconds> idleTime() = 0;
    // Calls `input` once at the next input, where the desktop can say so; false where it
    // cannot (then input is seen at the next sample). A new call replaces the last.
    virtual bool watchForInput(std::function<void()> input) = 0;
    virtual void stopWatching() = 0;
};

class ProgramWatch {
public:
    virtual ~ProgramWatch() = default;
    // The processes whose executable name (as the process list shows it) is `name`, now.
    virtual int countRunning(const std::string& name) = 0;
    // Calls `ended` once every process of that name found now has ended (at once when none
    // runs); the caller counts again, as another may have started meanwhile. False where
    // the system cannot wait on a process: then its end is seen at the next sample.
    virtual bool watchUntilEnded(const std::string& name, std::function<void()> ended) = 0;
    virtual void stopWatching() = 0;
};

class NetworkCounters {
public:
    virtual ~NetworkCounters() = default;
    // Bytes received and sent so far over every interface but the loopback.
    virtual std::optional<std::uint64_t> totalBytes() = 0;
};

struct ProcessorTimes {
    std::uint64_t busy = 0;   // all processors' working time
    std::uint64_t total = 0;  // all their time, idle included, in the same units
};

class ProcessorCounters {
public:
    virtual ~ProcessorCounters() = default;
    virtual std::optional<ProcessorTimes> times() = 0;
};

// A monotonic clock that goes on while the machine sleeps, for the conditions' own clocks.
class SteadyClock {
public:
    virtual ~SteadyClock() = default;
    virtual std::chrono::milliseconds now() const = 0;
};

struct ConditionSources {
    std::unique_ptr<IdleTime> idle;
    std::unique_ptr<ProgramWatch> programs;
    std::unique_ptr<NetworkCounters> network;
    std::unique_ptr<ProcessorCounters> processor;
    std::unique_ptr<SteadyClock> clock;
};

}  // namespace kelvaro
