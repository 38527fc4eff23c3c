#pragma once
// Condition sources set by hand: the idle time, the processes of each name, the counters,
// and a monotonic clock the test moves together with its wall clock. Events are fired by
// the test where a real source would fire them.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/ConditionSources.h"

namespace kelvaro {

class FakeSteadyClock : public SteadyClock {
public:
    std::chrono::milliseconds at{1'000'000};
    std::chrono::milliseconds now() const override { return at; }
};

class FakeIdleTime : public IdleTime {
public:
    std::optional<std::chrono::milliseconds> idle = std::chrono::milliseconds(0);
    bool canWatch = false;
    std::function<void()> input;  // armed watch
    int asked = 0;

    std::optional<std::chrono::milliseconds> idleTime() override {
        ++asked;
        return idle;
    }
    bool watchForInput(std::function<void()> callback) override {
        if (!canWatch) return false;
        input = std::move(callback);
        return true;
    }
    void stopWatching() override { input = nullptr; }
};

class FakeProgramWatch : public ProgramWatch {
public:
    std::map<std::string, int> running;
    std::string watched;
    std::function<void()> ended;  // armed watch
    int counted = 0;

    int countRunning(const std::string& name) override {
        ++counted;
        return running[name];
    }
    bool watchUntilEnded(const std::string& name, std::function<void()> callback) override {
        watched = name;
        ended = std::move(callback);
        return true;
    }
    void stopWatching() override {
        watched.clear();
        ended = nullptr;
    }
};

class FakeNetworkCounters : public NetworkCounters {
public:
    std::optional<std::uint64_t> bytes = 0;
    std::optional<std::uint64_t> totalBytes() override { return bytes; }
};

class FakeProcessorCounters : public ProcessorCounters {
public:
    std::optional<ProcessorTimes> counted = ProcessorTimes{};
    std::optional<ProcessorTimes> times() override { return counted; }
};

// Owns the fakes and hands them out as the platform's sources, keeping pointers to them.
struct FakeConditionSources {
    ConditionSources sources;
    FakeIdleTime* idle;
    FakeProgramWatch* programs;
    FakeNetworkCounters* network;
    FakeProcessorCounters* processor;
    FakeSteadyClock* clock;

    FakeConditionSources() {
        sources.idle = std::make_unique<FakeIdleTime>();
        sources.programs = std::make_unique<FakeProgramWatch>();
        sources.network = std::make_unique<FakeNetworkCounters>();
        sources.processor = std::make_unique<FakeProcessorCounters>();
        sources.clock = std::make_unique<FakeSteadyClock>();
        idle = static_cast<FakeIdleTime*>(sources.idle.get());
        programs = static_cast<FakeProgramWatch*>(sources.programs.get());
        network = static_cast<FakeNetworkCounters*>(sources.network.get());
        processor = static_cast<FakeProcessorCounters*>(sources.processor.get());
        clock = static_cast<FakeSteadyClock*>(sources.clock.get());
    }
};

}  // namespace kelvaro
