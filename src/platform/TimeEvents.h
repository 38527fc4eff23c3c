#pragma once
// What moves the clocks under a program that sleeps until its next moment: the wall clock
// set (by hand or by time synchronisation) and the machine waking from sleep.
#include <functional>

namespace kelvaro {

enum class TimeEvent { ClockSet, Resumed };

class TimeEvents {
public:
    virtual ~TimeEvents() = default;
    // `handler` runs from the event loop after each event.
    virtual void setHandler(std::function<void(TimeEvent)> handler) = 0;
};

}  // namespace kelvaro
