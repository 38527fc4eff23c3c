#pragma once

namespace kelvaro {

// Milliseconds from now to the next tick, which falls half a second into a wall-clock
// second. A tick that came a little early is not followed by a second one in the same
// second: the next tick is at least 200 ms away.
int DelayToNextTick(int millisecondIntoSecond);

}  // namespace kelvaro
