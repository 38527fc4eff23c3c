/*
 * Picks the delay to the next tick, half a second into a wall-clock second.
 */
#include "core/app/TickTiming.h"

namespace kelvaro {

int DelayToNextTick(int millisecondIntoSecond) {
    const int delay = 1500 - millisecondIntoSecond;
    // For example, 250 ms into a second gives 1250, cut to 250; 300 ms gives 1200, which is kept,
    // so the tick moves to the next second.
    return delay > 1200 ? delay - 1000 : delay;
}

}  // namespace kelvaro
